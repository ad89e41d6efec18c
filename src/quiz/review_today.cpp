// SPDX-License-Identifier: GPL-3.0-or-later
// 今日の復習: the countries of the chosen region and quiz type that the schedule of reviews has
// due today, asked as the mistakes-only retry asks its list; and the counts of reviews due that
// the set-up frame shows beside each region.

#include <QEvent>
#include <QPushButton>
#include <functional>

#include "core/platform.h"
#include "core/regions.h"
#include "core/runtime_error.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/review_source.h"
#include "quiz/setup_frame.h"
#include "rules/grade_progress.h"
#include "rules/quiz_state.h"
#include "rules/quiz_type.h"
#include "rules/try_model.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace quiz {

namespace {

// Calls back when the window becomes active again: after a window over it closed (成績の推移,
// 成績表示 and its clear change what is due), or when the learner comes back to the game.
class ActivationWatcher : public QObject {
  public:
    ActivationWatcher(QWidget* window, std::function<void()> activated)
        : QObject(window), activated_(std::move(activated)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) activated_();
        return false;
    }

  private:
    std::function<void()> activated_;
};

}  // namespace

void QuizFlow::watchForReviewsDue() {
    new ActivationWatcher(p_.window, [this] { showReviewsDue(); });
}

void QuizFlow::cmdReview_Click() {
    ui::guarded(p_.window, [&] {
        if (t_.active()) {
            ui::message(p_.window, QStringLiteral("問題トライ中は今日の復習はできません。"),
                        ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        const int region = p_.Frame1->selectedRegion();
        if (!core::isRegion(region)) {
            throw core::RuntimeError(core::kErrSubscript,
                                     QStringLiteral("地域を選択してください。"));
        }
        const rules::QuizType type = selectedQuizType();
        const rules::DueReviews due =
            reviews_->dueToday(region, rules::traits(type).name, core::now());
        if (due.countryIds.isEmpty()) {
            ui::message(p_.window,
                        QStringLiteral("%1の%2に今日の復習はありません。")
                            .arg(core::regions()[region].caption, rules::traits(type).name),
                        ui::Buttons::Ok, ui::Icon::Information);
            showReviewsDue();
            return;
        }
        askChosenCountries({region, int(type), due.countryIds}, rules::RetryKind::Review);
    });
}

void QuizFlow::showReviewsDue() {
    SetupFrame* f1 = p_.Frame1;
    // Behind the mode panel, or during a try, nobody sees the counts: they are worked out when
    // the frame comes to the front.
    if (!f1->isVisible() || p_.PicSentaku->isVisible() || t_.active()) return;
    const QDateTime now = core::now();
    const QString typeName = rules::traits(selectedQuizType()).name;
    SetupFrame::ReviewsShown shown;
    try {
        for (int region = 0; region < core::kRegionCount; ++region) {
            const rules::DueReviews due = reviews_->dueToday(region, typeName, now);
            shown.dueCount[region] = due.dueCount;
            if (due.nextDue) shown.nextDue[region] = due.nextDue->date();
        }
    } catch (const core::RuntimeError&) {
        // The log or a table cannot be read: 今日の復習 says so when pressed.
        f1->showNoReviews();
        return;
    }
    f1->showReviews(shown);
}

}  // namespace quiz
