// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_world_main.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/display_scale_menu.h"
#include "app/how_to_play_window.h"
#include "app/small_windows.h"
#include "app/stored_choices.h"
#include "core/platform.h"
#include "data/schema.h"
#include "map/region_maps.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/menu_shortcuts.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/twips.h"

namespace app {

// Builds the quiz's main window, readies it for a run and shuts the program down. The constructor
// makes only the objects that need no widgets; Form_Load then builds the controls, opens the
// database and puts the mode panel in front. From there timer ticks go to maps, while menu actions
// and the grade windows' callbacks reach flow. A close request passes through closeEvent and
// Form_QueryUnload to Form_Unload, which releases things in a fixed order. Form_Load has to run
// before the window is closed, because the shutdown uses the timers and maps made there.
frmWorldMain::frmWorldMain(rules::AppState& state)
    : state(state),
      gradeWindows(state, tryModel),
      dataWindows(state, tryModel),
      roles(new ui::ButtonRoles(this)) {
    setObjectName(QStringLiteral("frmWorldMain"));
    setWindowTitle(QStringLiteral("テラヴィア"));
}

void frmWorldMain::buildWidgets() {
    // client doubles as the mark that the widgets exist. A repeated Load returns here, so the
    // menus are not added and their actions not connected a second time.
    if (client) return;
    menu = quiz::buildMainMenu(menuBar());

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The constants are in twips. At the usual 15 twips per pixel (96 dpi), 13095 by 10155 comes
    // to 873 by 677 pixels.
    client->setFixedSize(ui::tw(kClientWidth), ui::tw(kClientHeight));
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Frame2 = new quiz::QuizPanel(client);
    Frame1 = new quiz::SetupFrame(client);
    PicSentaku = new quiz::ModePanel(client);
    picAnswer = new quiz::AnswerPanel(client);

    // The design-time state, which stays when the Load cannot finish.
    Frame2->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 50 ms allows at most 20 flight steps a second; the marker's 150 ms gives between six and
    // seven calls. Setting an interval does not start a timer, so neither ticks yet.
    Timer1->setInterval(50);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(150);

    // Made before parts, which takes the bare pointer from maps.get(). The window keeps ownership,
    // and since flow is declared after maps it is destroyed first and never outlives the maps it
    // points to.
    maps = std::make_unique<map::RegionMaps>(state, tryModel, this, client, Frame2->flagPicture(),
                                             Timer1, Timer2);
    connect(Timer1, &QTimer::timeout, this, [this] { maps->flightStep(); });
    connect(Timer2, &QTimer::timeout, this, [this] { maps->blinkMarker(); });
    // The values are matched to the fields of QuizParts by position, so their order here must
    // follow the struct's. The two pointers below are set by name, and before QuizFlow receives
    // parts.
    quiz::QuizParts parts{this,  client, PicSentaku, Frame1,     Frame2, picAnswer, Timer1,
                          &menu, roles,  &sounds,    maps.get(), &state, &tryModel};
    parts.dataWindows = &dataWindows;
    parts.grades = &gradeWindows;
    flow = std::make_unique<quiz::QuizFlow>(parts);
    // The callbacks look flow up when they are called, not when they are set, and let the grade
    // windows reach the quiz without holding a pointer to it.
    gradeWindows.setTryLeft([this] { flow->tryLeft(); });
    connect(menu.mnuSeiseki, &QAction::triggered, this,
            [this] { gradeWindows.showWholeLog(this); });
    connect(menu.mnuProgress, &QAction::triggered, this,
            [this] { gradeWindows.showProgressWindow(this); });
    gradeWindows.setRetryStarter(
        [this](const rules::RetryRequest& request) { flow->retryMostMissed(request); });

    connectDisplayScaleMenu(menu, this, gradeWindows);
    connectForgiveSlipsItem(menu.mnuYure, this);
    connectHowToPlay(menu.mnuHowToPlay, this);

    ui::giveMenuShortcutsPriority(this);
    connect(menu.mnuQuit, &QAction::triggered, this, &frmWorldMain::mnuQuit_Click);
    connect(menu.mnuVer, &QAction::triggered, this, &frmWorldMain::mnuVer_Click);
}

frmWorldMain::~frmWorldMain() {
    // The destructor body runs before the members are destroyed, so these windows are unloaded
    // while flow, maps and tryModel still exist.
    loadedWindows.unloadAll();
}

void frmWorldMain::Form_Load() {
    // Kept outside the guard: when a later step fails, the rest of the Load is skipped, but the
    // timers and maps that the shutdown needs are there.
    buildWidgets();
    rules::AppState& s = state;
    ui::guarded(this, [&] {
        // Stopped first, because the schema message below waits in an event loop of its own, where
        // a running timer would still fire.
        Timer1->stop();
        Timer2->stop();
        data::openDatabase(s, s.startDir);
        // A database without some of its tables or fields is reported at once, naming each;
        // the regions it can serve stay playable and the others are refused at their OK.
        const QStringList problems = data::schemaProblems(*s.db);
        if (!problems.isEmpty())
            ui::message(this, problems.join(QLatin1Char('\n')), ui::Buttons::Ok,
                        ui::Icon::Exclamation);
        // A repeated Load must not take a region for opened on the strength of the earlier run, so
        // the flags, the region's records and both work tables start afresh.
        s.regionOpened.fill(false);
        s.rsRegion.reset();
        s.rsMistakes = data::newWorkTable();
        s.rsRetry = data::newWorkTable();
        setWindowTitle(QStringLiteral("テラヴィア"));

        // Both panels take the set-up frame's width, so they share their left edge. They are
        // centred in the client area: the screen-width formula centred them only while the
        // window filled a small screen, and pushes them to the right edge on wide ones.
        const int left = (kClientWidth - quiz::SetupFrame::kWidth) / 2;
        ui::moveTo(Frame1, left, 1700);
        ui::moveTo(PicSentaku, left, 1700);

        maps->hideAllPanels();
        Frame2->hide();
        Frame1->show();
        menu.mnuRetryOnly->setEnabled(false);
        Frame1->showLoadState();
        sounds.openAll(s.startDir);

        // The size is settled before the move, since the centred left edge is worked out from the
        // window's width. Only the horizontal position changes; y() is passed back as it was.
        adjustSize();
        move(ui::tw(ui::centredLeftTwips(ui::windowWidthTwips(this))), y());
        // splash is a QPointer and turns null once the window is deleted, so a later Load skips
        // this.
        if (splash) {
            splash->close();
            splash->deleteLater();
        }
        tryModel.leave();
        quiz::setMenuEnabled(menu.mnuKunimei, true);
        quiz::setMenuEnabled(menu.mnuHouhou, true);
        PicSentaku->chooseLearning(roles);
        PicSentaku->show();
        // Frame1 is visible at the same position under the same parent, so the mode panel has to
        // be raised to cover it.
        PicSentaku->raise();
        // The keys reach the panel in front, not the set-up frame hidden behind it.
        PicSentaku->focusChoice();
        menu.mnuMode->setEnabled(false);
    });
}

void frmWorldMain::closeEvent(QCloseEvent* event) {
    // A close that arrives after the shutdown has begun is accepted without asking, and
    // Form_Unload does not run twice.
    if (unloaded_) {
        event->accept();
        return;
    }
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

bool frmWorldMain::Form_QueryUnload() {
    const ui::Answer answer = ui::message(this, QStringLiteral("終了しますか?"), ui::Buttons::YesNo,
                                          ui::Icon::Question, QStringLiteral("テラヴィア"));
    // Anything other than Yes counts as a refusal, so the program ends only on a clear Yes.
    return answer != ui::Answer::Yes;
}

void frmWorldMain::Form_Unload() {
    rules::AppState& s = state;
    // Set before the wait window or an error message can let events through; a close request
    // arriving then must not ask again.
    unloaded_ = true;
    // Each step shows its own failure and the shutdown goes on, so the program always ends.
    auto* wait = new frmWait();
    ui::guarded(this, [&] {
        wait->Form_Load();
        ui::showNow(wait);
    });
    ui::guarded(this, [&] {
        Timer1->stop();
        Timer2->stop();
    });
    ui::guarded(this, [&] { sounds.closeAll(); });
    // The timers are stopped by now, so no tick can call into maps during or after the release.
    maps->releaseAll();
    // Runs while the connection is still open; the next step closes it.
    ui::guarded(this, [&] { data::rsClose(s); });
    ui::guarded(this, [&] {
        // db is empty when the Load never got as far as a connection.
        if (s.db) s.db->close();
    });
    wait->hide();
    loadedWindows.unloadAll();
    delete wait;
    hide();
    core::endProgram();
}

void frmWorldMain::mnuQuit_Click() {
    // Goes through closeEvent, so the menu item asks the same question as the frame's close box.
    ui::guarded(this, [&] { close(); });
}

void frmWorldMain::mnuVer_Click() {
    ui::guarded(this, [&] {
        if (aboutWindow) ui::showModal(aboutWindow);
    });
}

}  // namespace app
