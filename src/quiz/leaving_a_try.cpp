// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a try: the next region, the same try again, the set-up frame and the mode panel.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/regions.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "sound/sound_cues.h"
#include "ui/button_roles.h"
#include "ui/controls.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
const QColor kWhite(255, 255, 255);
}  // namespace

void QuizFlow::cmdNext_Click() {
    ui::guarded(p_.window, [&] {
        setSettingMenusEnabled(true);
        setMenuEnabled(p_.menu->mnuOption, true);
        p_.sounds->cue(sound::Cue::MMCstart);
        p_.maps->stopTimers();
        recreateWorkTables();
        p_.maps->hideAllPanels();
        if (s_.rsRegion) s_.rsRegion->moveFirst();
        releasePlanePictures();
        // NIS is followed by アジア again; with no selection the list stays as it is.
        const int region = p_.Frame1->selectedRegion();
        if (core::isRegion(region))
            p_.Frame1->lstTiiki->setCurrentRow((region + 1) % core::kRegionCount);
        cmdFra1ok_Click();
    });
}

// No guard of its own: the try it starts is guarded.
void QuizFlow::imgRetry_Click() {
    setSettingMenusEnabled(false);
    p_.sounds->cue(sound::Cue::MMCstart);
    recreateWorkTables();
    cmdFra1ok_Click();
}

// The flag quiz without map has no plane to release.
void QuizFlow::releasePlanePictures() {
    if (t_.showsMap()) p_.maps->releasePlanePictures();
}

void QuizFlow::cmdTiikihenkou_Click() {
    ui::guarded(p_.window, [&] {
        t_.leave();
        setSettingMenusEnabled(true);
        setMenuEnabled(p_.menu->mnuOption, true);
        p_.sounds->cue(sound::Cue::MMCshut);
        ui::setBackground(p_.client, kWhite);
        p_.maps->stopTimers();
        recreateWorkTables();
        p_.maps->hideAllPanels();
        p_.Frame2->hide();
        p_.Frame1->show();
        p_.Frame1->lstTiiki->setFocus();  // not the hidden button that was clicked
        p_.window->setWindowTitle(QStringLiteral("テラヴィア"));
        // Before the first try there is no region table to rewind.
        if (s_.rsRegion) s_.rsRegion->moveFirst();
        releasePlanePictures();
        // After every quiz type, the flag quiz without map too: Enter confirms the set-up frame
        // that is now in front, as it does everywhere else.
        p_.roles->setDefault(p_.Frame1->cmdFra1ok);
        showReviewsDue();
    });
}

void QuizFlow::mnuMode_Click() {
    if (t_.active()) {
        ui::message(p_.window, QStringLiteral("問題トライ中はモード変更はできません。"),
                    ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    p_.Frame1->hide();
    cmdTiikihenkou_Click();
    p_.roles->setDefault(p_.PicSentaku->cmdSentakuok);
    p_.PicSentaku->show();
    p_.PicSentaku->raise();
    p_.PicSentaku->optMondai->setFocus();
    p_.menu->mnuMode->setEnabled(false);
}

void QuizFlow::mnuHenkou_Click() {
    p_.Frame2->cmdTiikihenkou->click();
}

}  // namespace quiz
