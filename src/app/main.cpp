// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/display_scale.h"
#include "app/launch.h"
#include "app/launch_options.h"
#include "ui/prompts.h"

namespace {

// The game module: beside the program in the build tree; installed, in the private library
// folder, found from the program's own folder.
QString gameModulePath() {
    const QString programFolder = QApplication::applicationDirPath();
    const QString beside = programFolder + QStringLiteral("/" TERRAVIA_GAME_MODULE);
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(
        programFolder + QStringLiteral("/" TERRAVIA_MODULE_FROM_PROGRAM "/" TERRAVIA_GAME_MODULE));
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before anything of the game: no settings read, no screen needed.
    if (const std::optional<int> status = app::answerInformationRequest(argc, argv)) return *status;
    // 表示の大きさ is Qt's environment, read when the application object is made.
    app::applyStoredDisplayScale();
    app::ScreenWatch screen;
    QApplication app(argc, argv);
    screen.connected();
    // `terravia --message TEXT` shows TEXT in a message box and ends: the installed launcher's
    // way to tell a learner who started the game from the desktop's menu, with no terminal to
    // read, why the game cannot start.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--message")) {
        app::prepareApplication(app);
        ui::message(nullptr, arguments.at(2), ui::Buttons::Ok, ui::Icon::Critical);
        return 0;
    }
    return app::launch(app, gameModulePath());
}
