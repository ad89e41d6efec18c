#include <QApplication>

#include "app/display_scale.h"
#include "app/launch.h"

int main(int argc, char* argv[]) {
    // 表示の大きさ is Qt's environment, read when the application object is made.
    app::applyStoredDisplayScale();
    QApplication app(argc, argv);
    // The game module is installed beside the program, in the build tree as in an install.
    return app::launch(
        app, QApplication::applicationDirPath() + QStringLiteral("/" TERRAVIA_GAME_MODULE));
}
