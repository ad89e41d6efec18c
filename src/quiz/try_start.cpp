// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the mode, the quiz type and the region, and starting a try.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "core/platform.h"
#include "core/regions.h"
#include "core/runtime_error.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/question_order.h"
#include "rules/quiz_state.h"
#include "search/data_windows.h"
#include "sound/sound_cues.h"
#include "ui/binding.h"
#include "ui/button_roles.h"
#include "ui/controls.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"
#include "ui/shape.h"
#include "ui/twips.h"

namespace quiz {

namespace {
const QColor kCyan(0, 255, 255);
}  // namespace

void QuizFlow::cmdSentakuok_Click() {
    if (p_.PicSentaku->optMondai->isChecked()) {
        p_.PicSentaku->hide();
        p_.menu->mnuMode->setEnabled(true);
        p_.roles->setDefault(p_.Frame1->cmdFra1ok);
        p_.Frame1->lstTiiki->setFocus();
    } else if (p_.PicSentaku->optData->isChecked()) {
        // The search window is modal; the mode panel stays when it closes.
        if (p_.dataWindows) p_.dataWindows->openSearch(p_.window);
    }
}

void QuizFlow::Command1_Click() {
    mnuMode_Click();
}

void QuizFlow::optWhich_Click(int) {
    p_.sounds->cue(sound::Cue::MMCputi);
}

void QuizFlow::lstTiiki_Click() {
    p_.sounds->cue(sound::Cue::MMCputi);
}

void QuizFlow::cmdFra1ok_Click() {
    ui::guarded(p_.window, [&] {
        const int region = p_.Frame1->selectedRegion();
        // A region that cannot be asked is refused before anything changes, so the set-up
        // frame stays as it is. Opening the table here also refuses a table that is missing.
        if (!core::isRegion(region)) {
            throw core::RuntimeError(core::kErrSubscript,
                                     QStringLiteral("地域を選択してください。"));
        }
        data::rsOPEN(s_, region);
        requireAskable(s_.rsRegion->recordCount(), core::regions()[region].caption);

        QuizPanel* f2 = p_.Frame2;
        setTryBackground(kCyan);
        s_.regionName = p_.Frame1->lstTiiki->item(region)->text();

        const QuizType type = quizType();
        const QuizTypeTraits& kind = traits(type);
        const bool capital = kind.answered == Answered::Capital;
        v_.showMap = kind.showMap;
        v_.quizTypeName = kind.name;
        f2->Label3->setVisible(capital);
        f2->lblLabels1->setVisible(capital);
        f2->shpYukisaki->setVisible(capital);
        f2->lblLabels2->setText(capital           ? QStringLiteral("首都名")
                                : detailedNames() ? QStringLiteral("詳細国名")
                                                  : QStringLiteral("簡単国名"));
        f2->Text1->setAccessibleName(f2->lblLabels2->text());
        p_.window->setWindowTitle(s_.regionName + QStringLiteral("  ") + v_.quizTypeName);
        f2->Combo1->setVisible(!capital);
        f2->Combo1->setCurrentIndex(-1);
        ui::moveTo(f2, 6000, 330);
        setMenuEnabled(p_.menu->mnuOption, kind.showMap);

        p_.Frame1->hide();
        p_.window->repaint();
        f2->show();

        f2->lblMatigai->hide();
        f2->txtMatigai->hide();
        f2->cmdOK->show();
        f2->cmdreTryOk->hide();
        f2->imgRetry2->hide();
        p_.menu->mnuRetryOnly->setEnabled(false);
        v_.retryOnly = false;

        if (v_.showMap)
            p_.maps->ketteisub(region);
        else
            p_.maps->ketteisub2(region);

        if (p_.menu->mnuRandam->isChecked())
            liner();
        else if (p_.menu->mnuJunji->isChecked())
            liner2();

        s_.missCount = 0;
        if (!s_.rsRegion) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("出題する地域のテーブルが開いていません。"));
        }
        s_.rsRegion->moveFirst();
        s_.rsRegion->move(s_.questionOrder[1]);
        v_.questionPos = 1;

        if (v_.showMap)
            p_.maps->map(region);
        else
            p_.maps->map2(region);

        ui::bindControl(f2->Label3, s_.rsRegion.get(),
                        detailedNames() ? QStringLiteral("国名") : QStringLiteral("国名2"));
        ui::bindControl(f2->txtFields0, s_.rsRegion.get(), QStringLiteral("首都"));
        ui::bindControl(f2->txtFields1, s_.rsRegion.get(), QStringLiteral("首都2"));

        s_.noTryActive = false;
        setMenuEnabled(p_.menu->mnuKunimei, false);
        setMenuEnabled(p_.menu->mnuHouhou, false);
        f2->txtMatigai->clear();
        p_.roles->setDefault(f2->cmdOK);
        f2->txtKaisuu->setText(QString::number(s_.rsRegion->recordCount()));
        f2->picFlag->setVisible(kind.showsFlag);
        f2->cmdData->setVisible(kind.showsFlag);
        f2->Text1->clear();
        f2->Text1->setFocus();
        p_.sounds->cue(sound::Cue::MMCstart);
    });
}

// The window, the quiz panel, the flag, the counter strip and the answer panel take the try's
// colour; the mode panel and the set-up frame keep their own.
void QuizFlow::setTryBackground(const QColor& colour) {
    for (QWidget* panel :
         {p_.client, static_cast<QWidget*>(p_.Frame2), static_cast<QWidget*>(p_.Frame2->picFlag),
          static_cast<QWidget*>(p_.Frame2->PicMimi), static_cast<QWidget*>(p_.picAnswer)})
        ui::setBackground(panel, colour);
}

void QuizFlow::liner() {
    ui::guarded(p_.window, [&] {
        core::randomize();
        const int n = s_.rsRegion ? s_.rsRegion->recordCount() : 0;
        v_.questionCount = qint16(n);
        randomOrder(s_.questionOrder, n, core::rnd);
    });
}

void QuizFlow::liner2() {
    ui::guarded(p_.window, [&] {
        const int n = s_.rsRegion ? s_.rsRegion->recordCount() : 0;
        v_.questionCount = qint16(n);
        sequentialOrder(s_.questionOrder, n);
    });
}

}  // namespace quiz
