#include <QApplication>

#include "app/launch.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The game module is installed beside the program, in the build tree as in an install.
    return app::launch(
        app, QApplication::applicationDirPath() + QStringLiteral("/" TERRAVIA_GAME_MODULE));
}
