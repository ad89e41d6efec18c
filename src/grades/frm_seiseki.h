// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grade window: the record of the try just graded (Ric2) or the whole grade log (Ric1), one
// of them visible at a time; the whole log is read anew for each showing and let go when the
// window closes, and the two views that are never shown (RicDamy, RicSaveDamy): the
// layout's places for the log as read and as written, left empty since a grading appends its
// record to the file instead of passing the whole log through them. It is loaded once at
// start-up and only hidden when it closes, so the last record stays until the next grading.

#include "grades/frm_seiseki_log_view.h"
#include "grades/try_end_window.h"

class QPlainTextEdit;
class QPushButton;

namespace grades {

class frmSEISEKI : public TryEndWindow {
    Q_OBJECT
  public:
    explicit frmSEISEKI(rules::AppState& state, QWidget* parent = nullptr);

    static constexpr int kClientWidth = 4680;
    static constexpr int kClientHeight = 4905;

    // Places the window: 500 twips from the top, centred horizontally.
    void Form_Load();

    // The view of the last try, as the end of a try opens the window.
    void showLastTryView();
    // The view of the whole log, read from the file now. Throws when the log cannot be read;
    // the views are then left as they were but for Ric1, which is empty.
    void showWholeLog();
    // 累積成績: the whole log, read from the file now.
    void cmdRuikei_Click();
    // clear: empties the log file and the view.
    void cmdCLEAR_Click();
    // 戻る: no try is running any more; the main window's two setting menus come back.
    void cmdOK_Click();

    // The view of the last try shows this record (empty: nothing yet).
    void setLastTryRecord(const QString& record);

  signals:
    // 成績の推移 was pressed: the opener shows the progress window over this one.
    void progressRequested();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    LogTextView* Ric1;     // the whole log
    QPlainTextEdit* Ric2;  // the last graded try
    QPlainTextEdit* RicDamy;
    QPlainTextEdit* RicSaveDamy;
    QPushButton* cmdOK;
    QPushButton* cmdRuikei;
    QPushButton* cmdCLEAR;
    QPushButton* cmdProgress;  // 成績の推移, beside 累積成績

    // One of the two views with its title and its button: the whole log or the last try.
    void showView(bool wholeLog);
};

}  // namespace grades
