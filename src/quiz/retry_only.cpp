// SPDX-License-Identifier: GPL-3.0-or-later
// The mistakes-only retry: the questions answered wrongly in the try that ran last, asked again
// in the order the mistakes were made, on a pink background.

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
#include "rules/quiz_state.h"
#include "sound/sound_cues.h"
#include "ui/binding.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
const QColor kPink(255, 128, 255);
}  // namespace

void QuizFlow::imgRetry2_Click() {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        s_.noTryActive = false;
        setMenuEnabled(p_.menu->mnuKunimei, false);
        setMenuEnabled(p_.menu->mnuHouhou, false);
        p_.sounds->cue(sound::Cue::MMCshut);
        setTryBackground(kPink);
        f2->cmdData->hide();
        v_.retryOnly = true;
        s_.missCount = 0;
        f2->lblMatigai->hide();
        f2->txtMatigai->hide();
        f2->cmdOK->hide();
        f2->cmdreTryOk->show();
        v_.missList = QVector<QString>(kMissSlots + 1);

        if (!s_.rsMistakes) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("間違いを記録したテーブルが開いていません。"));
        }
        data::recreateWorkTable(s_.rsRetry);
        for (s_.rsMistakes->moveFirst(); !s_.rsMistakes->eof(); s_.rsMistakes->moveNext())
            copyToWorkTable(*s_.rsMistakes, *s_.rsRetry);
        data::recreateWorkTable(s_.rsMistakes);
        s_.rsRetry->moveFirst();

        const int region = p_.Frame1->selectedRegion();
        if (v_.showMap) {
            p_.maps->hidePlane();
            p_.maps->ketteisub(region);
            p_.maps->map(region);
        } else {
            p_.maps->ketteisub2(region);
            p_.maps->map2(region);
        }

        ui::bindControl(f2->Label3, s_.rsRetry.get(),
                        detailedNames() ? QStringLiteral("国名") : QStringLiteral("国名2"));
        ui::bindControl(f2->txtFields0, s_.rsRetry.get(), QStringLiteral("首都"));
        ui::bindControl(f2->txtFields1, s_.rsRetry.get(), QStringLiteral("首都2"));
        v_.retryPos = 0;
        f2->txtKaisuu->setText(QString::number(s_.rsRetry->recordCount()));
        p_.roles->setDefault(f2->cmdreTryOk);
        f2->Text1->clear();
        f2->imgRetry2->hide();
        p_.menu->mnuRetryOnly->setEnabled(false);
        p_.window->setWindowTitle(s_.regionName + QStringLiteral("  ") + v_.quizTypeName +
                                  QStringLiteral("リトライ"));
        f2->Text1->setFocus();
    });
}

void QuizFlow::cmdreTryOk_Click() {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        if (f2->Text1->text() == QLatin1String("*")) return;
        if (!s_.rsRetry) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("リトライの問題のテーブルが開いていません。"));
        }
        if (s_.rsRetry->eof()) {
            warnTryIsOver(QStringLiteral("終わりです。"), QStringLiteral("エラー"));
            return;
        }
        judgeTypedAnswer();
        s_.rsRetry->moveNext();
        if (!s_.rsRetry->eof()) {
            v_.retryPos = qint16(v_.retryPos + 1);
            f2->txtKaisuu->setText(QString::number(s_.rsRetry->recordCount() - v_.retryPos));
            if (v_.showMap)
                p_.maps->map(p_.Frame1->selectedRegion());
            else
                p_.maps->map2(p_.Frame1->selectedRegion());
            f2->Text1->setFocus();
            return;
        }
        han();
    });
}

}  // namespace quiz
