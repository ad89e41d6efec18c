// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <QDir>
#include <QEvent>
#include <QTimer>

#include "app/frm_login.h"
#include "app/frm_world_main.h"
#include "app/small_windows.h"
#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "rules/quiz_state.h"
#include "search/frm_data.h"
#include "sound/sound_thread.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace app {
namespace {

// Lets the sound thread load its library once the main window's first paint is done.
class LoadSoundAfterFirstPaint : public QObject {
  public:
    explicit LoadSoundAfterFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint pass that this event starts, with the window on the screen.
            QTimer::singleShot(0, [] { sound::thread::loadLibraryNow(); });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

frmWorldMain* Main() {
    const QString startDir = QDir::currentPath();
    const std::optional<QString> userName = askUserName();
    if (!userName) return nullptr;
    return startGame(startDir, *userName);
}

frmWorldMain* startGame(const QString& startDir, const QString& userName) {
    // The sound thread's library waits for the first view: loaded beside the window's thread,
    // it would slow the building of the windows by as long as it takes.
    sound::thread::deferLibraryLoad();
    rules::AppState& s = rules::state();
    s.startDir = startDir;
    s.userName = userName;
    // Created after the name dialog, with the game module: nothing reaches the main window
    // before, and a cancelled dialog leaves nothing to delete.
    auto* main = new frmWorldMain(s);

    auto* splash = new frmSplashworld();
    splash->Form_Load();
    ui::showNow(splash);
    main->splash = splash;

    // The secondary windows are loaded hidden here, in the order version window, detail
    // window, grade window, region-passed screen, as each of them is built.
    auto* about = new frmAboutWorld();
    about->Form_Load();
    main->loadedWindows.add(about);
    main->aboutWindow = about;

    auto* details = new search::frmData(s);
    details->Form_Load();
    main->loadedWindows.add(details);
    main->dataWindows.setDetailWindow(details);

    // A certificate picture that cannot be read does not stop the start: the region-passed
    // screen names the file when it is shown.
    auto* gradeWindow = new grades::frmSEISEKI(s);
    gradeWindow->Form_Load();
    main->loadedWindows.add(gradeWindow);
    auto* certificate = new grades::frmTassei(s);
    certificate->Form_Load();
    main->loadedWindows.add(certificate);
    main->gradeWindows.setWindows(gradeWindow, certificate);

    main->Form_Load();
    new LoadSoundAfterFirstPaint(main);
    main->show();
    main->activateWindow();
    return main;
}

}  // namespace app
