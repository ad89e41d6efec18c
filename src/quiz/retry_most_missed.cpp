// SPDX-License-Identifier: GPL-3.0-or-later
// The retry of the countries a learner misses most (asked for from the progress window): the
// region and quiz type are set up as their OK sets them up, the chosen countries take the place
// of the last try's mistakes, and the mistakes-only retry asks them, with its counter, its pink
// and its record.

#include <QAction>
#include <QListWidget>
#include <QRadioButton>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/setup_frame.h"
#include "rules/grade_progress.h"
#include "rules/quiz_state.h"
#include "rules/quiz_type.h"
#include "rules/try_model.h"
#include "ui/error_guard.h"

namespace quiz {

void QuizFlow::retryMostMissed(const rules::RetryRequest& request) {
    askChosenCountries(request, rules::RetryKind::MistakesOnly);
}

void QuizFlow::askChosenCountries(const rules::RetryRequest& request, rules::RetryKind kind) {
    ui::guarded(p_.window, [&] {
        rules::QuizType type;
        if (!core::isRegion(request.region) || !rules::quizTypeOf(request.quizType, &type) ||
            request.countryIds.isEmpty()) {
            throw core::RuntimeError(core::kErrSubscript,
                                     QStringLiteral("リトライする国が選ばれていません。"));
        }
        // From the mode panel, as 学　習 leaves it.
        if (p_.PicSentaku->isVisible()) {
            p_.PicSentaku->hide();
            p_.menu->mnuMode->setEnabled(true);
        }
        p_.Frame1->optWhich[request.quizType]->setChecked(true);
        p_.Frame1->lstTiiki->setCurrentRow(request.region);

        // No try runs when the window that asks for this closes; a set-up that is refused (a
        // region table that cannot be read) leaves it so, having said why.
        t_.leave();
        cmdFra1ok_Click();
        if (!t_.active()) return;

        data::recreateWorkTable(s_.rsMistakes);
        for (const int id : request.countryIds) {
            for (s_.rsRegion->moveFirst(); !s_.rsRegion->eof(); s_.rsRegion->moveNext()) {
                if (s_.rsRegion->field(QStringLiteral("ID")).toInt() != id) continue;
                copyToWorkTable(*s_.rsRegion, *s_.rsMistakes);
                break;
            }
        }
        if (s_.rsMistakes->recordCount() == 0) {
            throw core::RuntimeError(
                core::kErrItemNotFound,
                QStringLiteral("リトライする国が地域のテーブル「%1」にありません。")
                    .arg(core::regions()[request.region].table));
        }
        askListedCountries(kind);
    });
}

}  // namespace quiz
