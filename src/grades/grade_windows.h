// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window reaches the grade windows: the grade window and the region-passed
// screen that start-up loads once and hands over, the grading of a finished try (seiseki), the
// grade window after a try and the menu item 成績表示. The quiz asks for them through this, so
// it neither creates the windows nor decides when they are loaded.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "rules/grade_progress.h"

class QAction;
class QMenu;
class QWidget;

namespace quiz {
struct AppState;
struct MainState;
}  // namespace quiz
namespace sound {
class SoundCues;
}

namespace grades {

class frmSEISEKI;
class frmTassei;
class ProgressWindow;

// The parts of the main window that grading acts on.
struct GradingParts {
    QWidget* window;  // message parent
    sound::SoundCues* sounds;
    QWidget* imgRetry2;
    QAction* mnuRetryOnly;
};

class GradeWindows {
  public:
    // Without a state of its own it works on the run's quiz state as it is at each call.
    explicit GradeWindows(quiz::AppState* state = nullptr);

    // The windows loaded at start-up. A main window made without them (as the tests of other
    // parts make it) still grades every try into the log; it only has nothing to show.
    void setWindows(frmSEISEKI* gradeWindow, frmTassei* certificate);
    frmSEISEKI* gradeWindow() const;
    frmTassei* certificate() const;
    // The main window's menus that closing a grade window enables again.
    void setMainMenus(QMenu* mnuKunimei, QMenu* mnuHouhou);

    // seiseki ("grades"): grades the try that just ended into the grade log, celebrates a
    // faultless full try with the region-passed screen first, and offers the mistakes-only
    // retry after mistakes. Carries its own guard: a failure is shown once and the rest is
    // skipped, so a log that cannot be written is left as it was and no retry is offered.
    void seiseki(const GradingParts& parts, const quiz::MainState& vars);

    // The grade window with the record of the try just graded, shown modally.
    void showLastTry();

    // 成績表示: the whole log; refused while a try runs (countBoxText is the count box, which
    // reads 終 once the last answer is given).
    void mnuSeiseki_Click(QWidget* parent, const QString& countBoxText);

    // The refusal of 成績表示 while a try runs, for every action refused as it is: true (after
    // the learner has seen the message) when a try runs.
    bool refusedDuringTry(QWidget* parent, const QString& countBoxText);
    // 成績の推移 of the ファイル menu: refused while a try runs, as 成績表示 is. A retry asked
    // for in the window starts once it has closed.
    void mnuProgress_Click(QWidget* parent, const QString& countBoxText);
    // The progress window, made at its first showing and then kept.
    ProgressWindow* progressWindow();
    // Who starts a retry that the progress window asks for (the quiz, handed over by the main
    // window). Without one the window's retry does nothing.
    using RetryStarter = std::function<void(const RetryRequest&)>;
    void setRetryStarter(RetryStarter starter);

  private:
    // Reads the log into the progress window and shows it modally; false when the log cannot
    // be read (the guard has shown why).
    void showProgress(QWidget* parent);
    // From the grade window's 成績の推移: a retry closes the grade window too.
    void showProgressOverGradeWindow();
    void startRequestedRetry();
    quiz::AppState& state() const;
    void link();

    quiz::AppState* state_;
    QPointer<frmSEISEKI> gradeWindow_;
    QPointer<frmTassei> certificate_;
    QPointer<QMenu> mnuKunimei_;
    QPointer<QMenu> mnuHouhou_;
    QPointer<ProgressWindow> progress_;
    QMetaObject::Connection progressButtonLink_;  // the grade window's 成績の推移
    RetryStarter retryStarter_;
    std::optional<RetryRequest> requestedRetry_;
};

// The one of the run.
GradeWindows& gradeWindows();

}  // namespace grades
