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
#include "rules/try_model.h"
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
        showReviewsDue();
    } else if (p_.PicSentaku->optData->isChecked()) {
        // The search window is modal; the mode panel stays when it closes.
        if (p_.dataWindows) p_.dataWindows->openSearch(p_.window);
    }
}

void QuizFlow::Command1_Click() {
    mnuMode_Click();
}

// Only a sound: the choice is not stored here. cmdFra1ok_Click reads the quiz type and the region
// from the frame when OK is pressed, and lstTiiki_Click works the same way.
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
        rules::requireAskable(s_.rsRegion->recordCount(), core::regions()[region].caption);
        // Pointing needs the region's index pictures: one missing or broken refuses this quiz
        // type for the region, naming the file, before anything changes.
        if (traits(selectedQuizType()).answered == rules::Answered::Place) preparePointing(region);

        QuizPanel* f2 = p_.Frame2;
        setTryBackground(kCyan);
        // The region's own name: the list adds the reviews due to it.
        s_.regionName = core::regions()[region].caption;

        const rules::QuizType type = selectedQuizType();
        const rules::QuizTypeTraits& kind = traits(type);
        const bool detailed = t_.options.detailedNames;
        f2->Label3->setVisible(kind.showsDestinationName);
        f2->lblLabels1->setVisible(kind.showsDestinationName);
        f2->shpYukisaki->setVisible(kind.showsDestinationName);
        f2->lblLabels2->setText(kind.answered == rules::Answered::Capital ? QStringLiteral("首都名")
                                : detailed ? QStringLiteral("詳細国名")
                                           : QStringLiteral("簡単国名"));
        f2->Text1->setAccessibleName(f2->lblLabels2->text());
        p_.window->setWindowTitle(s_.regionName + QStringLiteral("  ") + kind.name);
        f2->Combo1->setVisible(kind.offersSuffixes);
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

        // The region's table is open (it was counted above): the try takes its countries in
        // the order the options ask for.
        if (t_.options.randomOrder) core::randomize();
        t_.start(region, type, s_.rsRegion->recordCount(), core::rnd);
        if (kind.showMap)
            p_.maps->prepareRegionWithMap(region);
        else
            p_.maps->prepareRegionWithoutMap(region);

        if (!s_.rsRegion) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("出題する地域のテーブルが開いていません。"));
        }
        s_.rsRegion->moveFirst();
        s_.rsRegion->move(t_.questionOffset());
        showQuestion();

        ui::bindControl(f2->Label3, s_.rsRegion.get(),
                        detailed ? QStringLiteral("国名") : QStringLiteral("国名2"));
        ui::bindControl(f2->txtFields0, s_.rsRegion.get(), QStringLiteral("首都"));
        ui::bindControl(f2->txtFields1, s_.rsRegion.get(), QStringLiteral("首都2"));

        setSettingMenusEnabled(false);
        f2->txtMatigai->clear();
        p_.roles->setDefault(f2->cmdOK);
        showRemaining();
        f2->picFlag->setVisible(kind.showsFlag);
        f2->cmdData->setVisible(kind.showsFlag);
        f2->Text1->clear();
        f2->Text1->setFocus();
        showAnswerWay();
        p_.sounds->cue(sound::Cue::MMCstart);
    });
}

// The window, the quiz panel, the flag, the counter strip and the answer panel take the try's
// colour; the mode panel and the set-up frame keep their own.
void QuizFlow::setTryBackground(const QColor& colour) {
    // The casts give the braced list one element type, QWidget*; the range-for could not deduce it
    // from the different panel classes.
    for (QWidget* panel :
         {p_.client, static_cast<QWidget*>(p_.Frame2), static_cast<QWidget*>(p_.Frame2->picFlag),
          static_cast<QWidget*>(p_.Frame2->PicMimi), static_cast<QWidget*>(p_.picAnswer)})
        ui::setBackground(panel, colour);
}

}  // namespace quiz
