// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launch.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

#include "app/frm_login.h"
#include "ui/fonts.h"
#include "ui/prompts.h"

namespace app {

void prepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Terravia"));
    QApplication::setOrganizationName(QStringLiteral("Terravia"));
    // The main window's close request decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installFontSubstitutions();
    ui::installJapaneseTranslator(application);
}

int launch(QApplication& application, const QString& modulePath) {
    prepareApplication(application);
    // Taken before the dialog, as the start-up's first step.
    const QString startDir = QDir::currentPath();
    const std::optional<QString> userName = askUserName();
    if (!userName) return 0;

    // Every symbol is resolved at the load, so that a module that does not fit this program
    // is refused here with a message instead of failing later in the middle of a try. The
    // module stays loaded until the process ends, its symbols global: the progress module that
    // it loads later finds the game's code in it.
    QLibrary module(modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::ExportExternalSymbolsHint);
    const auto startGame =
        module.load() ? reinterpret_cast<StartGame>(module.resolve(kStartGameSymbol)) : nullptr;
    if (!startGame) {
        ui::message(nullptr,
                    QStringLiteral("ゲームの本体を読み込めません。\n%1\n(%2)")
                        .arg(QDir::toNativeSeparators(modulePath), module.errorString()),
                    ui::Buttons::Ok, ui::Icon::Critical);
        return 1;
    }
    startGame(startDir, *userName);
    return QApplication::exec();
}

}  // namespace app
