// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the detail window (frmData) as a test reaches them: by their object names.
// The window keeps its widgets private.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "search/frm_data.h"
#include "support/find_control.h"

namespace testing_world {

struct DetailControls {
    explicit DetailControls(const search::frmData* window)
        : cmdClose(control<QPushButton>(window, "cmdClose")) {
        for (int i = 0; i < 9; ++i) {
            lblLabels[i] = window->findChild<QLabel*>(QStringLiteral("lblLabels(%1)").arg(i));
            txtFields[i] = window->findChild<QWidget*>(QStringLiteral("txtFields(%1)").arg(i));
        }
    }

    // Index i holds lblLabels(i) and txtFields(i), nullptr where the window has none.
    std::array<QLabel*, 9> lblLabels{};
    std::array<QWidget*, 9> txtFields{};
    QPushButton* cmdClose;

    // So that a test writes data->cmdClose as it would with the window itself.
    const DetailControls* operator->() const { return this; }
};

inline DetailControls detailControls(const search::frmData* window) {
    return DetailControls(window);
}
inline DetailControls detailControls(const search::frmData& window) {
    return DetailControls(&window);
}

}  // namespace testing_world
