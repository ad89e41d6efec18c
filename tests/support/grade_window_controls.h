// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the grade window (frmSEISEKI) as a test reaches them: by their object names.
// The window keeps its widgets private.

#include <QPlainTextEdit>
#include <QPushButton>

#include "grades/frm_seiseki.h"
#include "grades/frm_seiseki_log_view.h"
#include "support/find_control.h"

namespace testing_world {

struct GradeWindowControls {
    explicit GradeWindowControls(const grades::frmSEISEKI* window)
        : Ric1(control<grades::LogTextView>(window, "Ric1")),
          Ric2(control<QPlainTextEdit>(window, "Ric2")),
          cmdOK(control<QPushButton>(window, "cmdOK")),
          cmdRuikei(control<QPushButton>(window, "cmdRuikei")),
          cmdCLEAR(control<QPushButton>(window, "cmdCLEAR")),
          cmdProgress(control<QPushButton>(window, "cmdProgress")) {}

    grades::LogTextView* Ric1;  // the whole log
    QPlainTextEdit* Ric2;       // the last graded try
    QPushButton* cmdOK;
    QPushButton* cmdRuikei;
    QPushButton* cmdCLEAR;
    QPushButton* cmdProgress;

    // So that a test writes seiseki->Ric1 as it would with the window itself.
    const GradeWindowControls* operator->() const { return this; }
};

inline GradeWindowControls gradeWindowControls(const grades::frmSEISEKI* window) {
    return GradeWindowControls(window);
}
inline GradeWindowControls gradeWindowControls(const grades::frmSEISEKI& window) {
    return GradeWindowControls(&window);
}

}  // namespace testing_world
