// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/grade_windows.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include "core/platform.h"
#include "core/runtime_error.h"
#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "grades/progress_window.h"
#include "grades/progress_window_factory.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "sound/sound_cues.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace grades {

GradeWindows::GradeWindows(rules::AppState& state, const rules::TryModel& tryModel)
    : state_(state), try_(tryModel) {}

GradeWindows::~GradeWindows() {
    delete progress_.data();
}

void GradeWindows::setWindows(frmSEISEKI* gradeWindow, frmTassei* certificate) {
    gradeWindow_ = gradeWindow;
    certificate_ = certificate;
    link(gradeWindow);
    link(certificate);
    QObject::disconnect(progressButtonLink_);
    if (gradeWindow) {
        progressButtonLink_ =
            QObject::connect(gradeWindow, &frmSEISEKI::progressRequested, gradeWindow,
                             [this] { showProgressOverGradeWindow(); });
    }
}

frmSEISEKI* GradeWindows::gradeWindow() const {
    return gradeWindow_;
}

frmTassei* GradeWindows::certificate() const {
    return certificate_;
}

void GradeWindows::setTryLeft(std::function<void()> tryLeft) {
    tryLeft_ = std::move(tryLeft);
}

// The windows and the one told of their closing arrive in either order.
void GradeWindows::link(TryEndWindow* window) {
    if (!window) return;
    QObject::connect(window, &TryEndWindow::tryEnded, window, [this] {
        if (tryLeft_) tryLeft_();
    });
}

bool GradeWindows::gradeTry(const GradingParts& parts) {
    rules::AppState& s = state_;
    bool offered = false;
    ui::guarded(parts.window, [&] {
        frmSEISEKI* window = gradeWindow_;
        if (window) window->setLastTryRecord(QString());

        const auto& questions = try_.isRetry() ? s.rsRetry : s.rsRegion;
        if (!questions) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("採点する問題のテーブルが開いていません。"));
        }
        s.gradedTotal = qint16(questions->recordCount());

        rules::GradeInputs in;
        in.userName = s.userName;
        in.regionName = s.regionName;
        in.quizTypeName = try_.kind().name;
        in.retryOnly = try_.isRetry();
        in.review = try_.isReview();
        in.gradedTotal = s.gradedTotal;
        for (const QString& mistake : try_.mistakes()) in.mistakes << mistake;

        if (rules::isPerfectFullTry(in)) {
            parts.sounds->stop(sound::Cue::MMC);
            parts.sounds->cue(sound::Cue::MMCerai);
            if (certificate_) {
                certificate_->Form_Activate();
                ui::showModal(certificate_);
            }
        }

        // The record is made now, so it carries this time: after a faultless try, the time the
        // certificate was closed, not the time of the last answer.
        in.when = core::now();

        // The record is appended to the file itself: reading the whole log into the hidden
        // views and writing it back made every grading cost as much as the log is long (1.8 s
        // at 10 MB). The hidden views stay empty; the log is read whole only for 累積成績. The
        // append keeps the log safe as a rewrite would: a log that cannot be read is left as it
        // is, and the new file takes the old one's place only once it is written whole.
        const QString record = rules::gradeRecord(in);
        if (window) window->setLastTryRecord(record);
        rules::appendToGradeLog(rules::gradeLogPath(s.startDir), record);

        offered = rules::offersRetryOfMistakes(in);
    });
    return offered;
}

void GradeWindows::showLastTry() {
    if (!gradeWindow_) return;
    gradeWindow_->showLastTryView();
    ui::showModal(gradeWindow_);
    // A retry asked for from the progress window over this one starts after the end of the
    // try has finished (the caller still moves the focus and clears the mistakes), on the
    // next turn of the event loop.
    if (requestedRetry_)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { startRequestedRetry(); }, Qt::QueuedConnection);
}

void GradeWindows::showWholeLog(QWidget* parent) {
    ui::guarded(parent, [&] {
        if (refusedDuringTry(parent)) return;
        if (!gradeWindow_) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("成績ウィンドウが読み込まれていません。"));
        }
        gradeWindow_->showWholeLog();
        ui::showModal(gradeWindow_);
    });
    startRequestedRetry();
}

void GradeWindows::showProgressWindow(QWidget* parent) {
    ui::guarded(parent, [&] {
        if (refusedDuringTry(parent)) return;
        showProgress(parent);
    });
    startRequestedRetry();
}

ProgressWindow* GradeWindows::progressWindow() {
    if (!progress_) progress_ = makeProgressWindow();
    return progress_;
}

void GradeWindows::setRetryStarter(RetryStarter starter) {
    retryStarter_ = std::move(starter);
}

void GradeWindows::showProgress(QWidget* parent) {
    ui::guarded(parent, [&] {
        ProgressWindow* window = progressWindow();
        window->reload(state_);
        ui::showModal(window);
        requestedRetry_ = window->takeRetryRequest();
    });
}

void GradeWindows::showProgressOverGradeWindow() {
    showProgress(gradeWindow_);
    if (requestedRetry_ && gradeWindow_) gradeWindow_->cmdOK_Click();
}

void GradeWindows::startRequestedRetry() {
    if (!requestedRetry_) return;
    const rules::RetryRequest request = *requestedRetry_;
    requestedRetry_.reset();
    if (retryStarter_) retryStarter_(request);
}

bool GradeWindows::refusedDuringTry(QWidget* parent) {
    if (!try_.running()) return false;
    ui::message(parent, QStringLiteral("トライ中は見れません！"), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("この未熟者め！"));
    return true;
}

}  // namespace grades
