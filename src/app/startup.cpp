#include "app/startup.h"

#include <QDir>

#include "app/frm_login.h"
#include "app/frm_world_main.h"
#include "app/loaded_windows.h"
#include "app/quiz_state.h"
#include "app/small_windows.h"
#include "core/platform.h"
#include "ui/prompts.h"

namespace app {

frmWorldMain* Main() {
    AppState& s = state();
    auto* main = new frmWorldMain();
    s.mainWindow = main;
    s.startDir = QDir::currentPath();

    {
        frmLogin login;
        login.Form_Load();
        ui::showModal(&login);
        if (!login.confirmed() || core::programEndRequested()) {
            delete main;
            s.mainWindow = nullptr;
            return nullptr;
        }
    }

    auto* splash = new frmSplashworld();
    splash->Form_Load();
    splash->show();
    splash->repaint();
    main->splash = splash;

    // The secondary windows are loaded hidden here, in the order version window, detail
    // window, grade window, region-passed screen, as each of them is built.
    auto* about = new frmAboutWorld();
    about->Form_Load();
    loadedWindows().add(about);
    main->aboutWindow = about;

    main->Form_Load();
    main->show();
    main->activateWindow();
    return main;
}

}  // namespace app
