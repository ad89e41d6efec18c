// SPDX-License-Identifier: GPL-3.0-or-later
// The mistakes-only retry: the questions answered wrongly in the try that ran last, asked again
// in the order the mistakes were made, on a pink background. 今日の復習 and the retry of the
// countries missed most put their own list in the place of the mistakes and are asked the same.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/runtime_error.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "sound/sound_cues.h"
#include "ui/binding.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
// Turns the rows of rsMistakes into a new try: they are copied to rsRetry, rsMistakes is emptied,
// and the panel's name and hidden fields are bound to rsRetry. After that start, a press of the
// retry OK button judges the typed answer, then moves to the next question or ends the try. Both
// steps share the tables in s_ and the try model t_, so the answer handler depends on the start
// having filled rsRetry.
const QColor kPink(255, 128, 255);
}  // namespace

void QuizFlow::imgRetry2_Click() {
    askListedCountries(rules::RetryKind::MistakesOnly);
}

void QuizFlow::askListedCountries(rules::RetryKind kind) {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        setSettingMenusEnabled(false);
        p_.sounds->cue(sound::Cue::MMCshut);
        setTryBackground(kPink);
        f2->cmdData->hide();
        f2->lblMatigai->hide();
        f2->txtMatigai->hide();
        f2->cmdOK->hide();
        f2->cmdreTryOk->show();

        if (!s_.rsMistakes) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("間違いを記録したテーブルが開いていません。"));
        }
        data::recreateWorkTable(s_.rsRetry);
        for (s_.rsMistakes->moveFirst(); !s_.rsMistakes->eof(); s_.rsMistakes->moveNext())
            copyToWorkTable(*s_.rsMistakes, *s_.rsRetry);
        // Emptied only after the loop above has read it; sooner, rsRetry would get no questions.
        // With three mistakes, the try starts with three rows in rsRetry and none in rsMistakes.
        data::recreateWorkTable(s_.rsMistakes);
        s_.rsRetry->moveFirst();
        // The count comes from rsRetry because rsMistakes is already empty here. The kind set now
        // is what isReview() reports for the window title below.
        if (kind == rules::RetryKind::Review)
            t_.review(s_.rsRetry->recordCount());
        else
            t_.retryMistakes(s_.rsRetry->recordCount());

        const int region = t_.region();
        if (t_.showsMap()) {
            p_.maps->hidePlane();
            p_.maps->prepareRegionWithMap(region);
        } else {
            p_.maps->prepareRegionWithoutMap(region);
        }
        showQuestion();

        const bool detailed = t_.options.detailedNames;
        ui::bindControl(f2->Label3, s_.rsRetry.get(),
                        detailed ? QStringLiteral("国名") : QStringLiteral("国名2"));
        ui::bindControl(f2->txtFields0, s_.rsRetry.get(), QStringLiteral("首都"));
        ui::bindControl(f2->txtFields1, s_.rsRetry.get(), QStringLiteral("首都2"));
        showRemaining();
        p_.roles->setDefault(f2->cmdreTryOk);
        f2->Text1->clear();
        f2->imgRetry2->hide();
        p_.menu->mnuRetryOnly->setEnabled(false);
        p_.window->setWindowTitle(
            rules::tryCaption(s_.regionName, t_.kind().name, true, t_.isReview()));
        f2->Text1->setFocus();
        showAnswerWay();
    });
}

void QuizFlow::cmdreTryOk_Click() {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        // Text that the try model ignores leaves the question standing: nothing is judged and the
        // row does not move.
        if (rules::TryModel::ignoresAnswer(f2->Text1->text())) return;
        if (!s_.rsRetry) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("リトライの問題のテーブルが開いていません。"));
        }
        // Tested before judging, so a press after the last question gets a warning and is not
        // judged as another answer.
        if (t_.allAnswered()) {
            warnTryIsOver(QStringLiteral("終わりです。"), QStringLiteral("エラー"));
            return;
        }
        // Judged before moving on, while the question just answered is still the current one.
        judgeTypedAnswer();
        if (!moveToNextQuestion()) {
            endTry();
            return;
        }
        f2->Text1->setFocus();
    });
}

}  // namespace quiz
