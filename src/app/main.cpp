#include <QApplication>

#include "app/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app::prepareApplication(app);
    if (!app::Main()) return 0;
    return QApplication::exec();
}
