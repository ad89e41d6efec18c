// Leaving a try: the next region, the same try again, the set-up frame and the mode panel.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/frm_world_main.h"
#include "map/region_maps.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
const QColor kWhite(255, 255, 255);
}  // namespace

void QuizFlow::cmdNext_Click() {
    ui::guarded(&w_, [&] {
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuKunimei, true);
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuHouhou, true);
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuOption, true);
        w_.sounds.cue(sound::Cue::MMCstart);
        w_.Timer1->stop();
        w_.Timer2->stop();
        data::recreateWorkTable(s_.rsRetry);
        data::recreateWorkTable(s_.rsMistakes);
        w_.maps->Picerase();
        if (s_.rsRegion) s_.rsRegion->moveFirst();
        releasePlanePictures();
        // NIS is followed by アジア again; with no selection the list stays as it is.
        const int region = w_.selectedRegion();
        if (region >= 0 && region <= 6)
            w_.Frame1->lstTiiki->setCurrentRow(region == 6 ? 0 : region + 1);
        cmdFra1ok_Click();
    });
}

// No guard of its own: the try it starts is guarded.
void QuizFlow::imgRetry_Click() {
    s_.noTryActive = false;
    app::frmWorldMain::setMenuEnabled(w_.menu.mnuKunimei, false);
    app::frmWorldMain::setMenuEnabled(w_.menu.mnuHouhou, false);
    w_.sounds.cue(sound::Cue::MMCstart);
    data::recreateWorkTable(s_.rsRetry);
    data::recreateWorkTable(s_.rsMistakes);
    cmdFra1ok_Click();
}

void QuizFlow::releasePlanePictures() {
    if (quizType() == 2) return;
    if (v_.planeImg) v_.planeImg->hide();
    if (v_.otherPlaneImg) v_.otherPlaneImg->hide();
    v_.planeImg = nullptr;
    v_.firePlaneImg = nullptr;
    v_.otherPlaneImg = nullptr;
    v_.prevPlaneImg = nullptr;
}

void QuizFlow::cmdTiikihenkou_Click() {
    ui::guarded(&w_, [&] {
        s_.noTryActive = true;
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuKunimei, true);
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuHouhou, true);
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuOption, true);
        w_.sounds.cue(sound::Cue::MMCshut);
        setBackground(w_.client, kWhite);
        w_.Timer1->stop();
        w_.Timer2->stop();
        data::recreateWorkTable(s_.rsRetry);
        data::recreateWorkTable(s_.rsMistakes);
        w_.maps->Picerase();
        w_.Frame2->hide();
        w_.Frame1->show();
        w_.setWindowTitle(QStringLiteral("テラヴィア"));
        // Before the first try there is no region table to rewind.
        if (s_.rsRegion) s_.rsRegion->moveFirst();
        if (quizType() != 2) {
            releasePlanePictures();
            w_.roles->setDefault(w_.Frame1->cmdFra1ok);
        }
    });
}

void QuizFlow::mnuMode_Click() {
    if (!s_.noTryActive) {
        ui::message(&w_, QStringLiteral("問題トライ中はモード変更はできません。"), ui::Buttons::Ok,
                    ui::Icon::Exclamation);
        return;
    }
    w_.Frame1->hide();
    cmdTiikihenkou_Click();
    w_.roles->setDefault(w_.PicSentaku->cmdSentakuok);
    w_.PicSentaku->show();
    w_.PicSentaku->raise();
    w_.menu.mnuMode->setEnabled(false);
}

void QuizFlow::mnuHenkou_Click() {
    w_.Frame2->cmdTiikihenkou->click();
}

}  // namespace quiz
