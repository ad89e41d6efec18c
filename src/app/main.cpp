#include <QApplication>

#include "app/frm_world_main.h"
#include "app/startup.h"
#include "ui/fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Terravia"));
    QApplication::setOrganizationName(QStringLiteral("Terravia"));
    // The main window's close request decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installFontSubstitutions();
    ui::installJapaneseTranslator(app);

    if (!app::Main()) return 0;
    return QApplication::exec();
}
