// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window reaches the grade windows: the grade window and the region-passed
// screen that start-up loads once and hands over, the grading of a finished try, the grade
// window after a try and the menu item 成績表示. The main window owns it; the quiz asks for the
// windows through it, so it neither creates them nor decides when they are loaded, and it
// touches no widget of the quiz: what a grading offers is its result, and the closing of a
// window that ends the try is told through tryLeft.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "rules/grade_progress.h"

class QWidget;

namespace rules {
struct AppState;
class TryModel;
}  // namespace rules
namespace sound {
class SoundCues;
}

namespace grades {

class frmSEISEKI;
class frmTassei;
class ProgressWindow;
class TryEndWindow;

// The parts of the main window that grading acts on.
struct GradingParts {
    QWidget* window;  // message parent
    sound::SoundCues* sounds;
};

class GradeWindows {
  public:
    // The run's data and the try it grades, both owned by the main window.
    GradeWindows(rules::AppState& state, const rules::TryModel& tryModel);
    // The progress window is this object's own; the others are start-up's.
    ~GradeWindows();
    GradeWindows(const GradeWindows&) = delete;
    GradeWindows& operator=(const GradeWindows&) = delete;

    // The windows loaded at start-up. A main window made without them (as the tests of other
    // parts make it) still grades every try into the log; it only has nothing to show.
    void setWindows(frmSEISEKI* gradeWindow, frmTassei* certificate);
    frmSEISEKI* gradeWindow() const;
    frmTassei* certificate() const;
    // Who is told when a window that ends the try closes (the quiz, handed over by the main
    // window).
    void setTryLeft(std::function<void()> tryLeft);

    // Grades the try that just ended into the grade log and celebrates a faultless full try
    // with the region-passed screen first; true when the mistakes-only retry is to be offered.
    // Carries its own guard: a failure is shown once and the rest is skipped, so a log that
    // cannot be written is left as it was and no retry is offered.
    bool gradeTry(const GradingParts& parts);

    // The grade window with the record of the try just graded, shown modally.
    void showLastTry();

    // 成績表示: the whole log; refused while a try still takes answers.
    void showWholeLog(QWidget* parent);

    // The refusal of 成績表示 while a try still takes answers, for every action refused as it
    // is: true (after the learner has seen the message) when one does.
    bool refusedDuringTry(QWidget* parent);
    // 成績の推移 of the ファイル menu: refused while a try runs, as 成績表示 is. A retry asked
    // for in the window starts once it has closed.
    void showProgressWindow(QWidget* parent);
    // The progress window, made at its first showing and then kept. Throws a
    // core::RuntimeError when the progress module cannot be loaded.
    ProgressWindow* progressWindow();
    // Who starts a retry that the progress window asks for (the quiz, handed over by the main
    // window). Without one the window's retry does nothing.
    using RetryStarter = std::function<void(const rules::RetryRequest&)>;
    void setRetryStarter(RetryStarter starter);

  private:
    // Reads the log into the progress window and shows it modally; false when the log cannot
    // be read (the guard has shown why).
    void showProgress(QWidget* parent);
    // From the grade window's 成績の推移: a retry closes the grade window too.
    void showProgressOverGradeWindow();
    void startRequestedRetry();
    void link(TryEndWindow* window);

    rules::AppState& state_;
    const rules::TryModel& try_;
    QPointer<frmSEISEKI> gradeWindow_;
    QPointer<frmTassei> certificate_;
    std::function<void()> tryLeft_;
    QPointer<ProgressWindow> progress_;
    QMetaObject::Connection progressButtonLink_;  // the grade window's 成績の推移
    RetryStarter retryStarter_;
    std::optional<rules::RetryRequest> requestedRetry_;
};

}  // namespace grades
