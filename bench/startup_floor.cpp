// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up: a bare Qt Widgets program that shows a name dialog with the same
// controls and captions as the game's, and after its OK a main window with a menu bar and a
// panel like the mode panel. Built twice: with Qt Widgets alone, and (FLOOR_WITH_GAME_LIBRARIES)
// also with the libraries the game links (Qt Sql, Qt Charts, SDL2_mixer), used by nothing, to show
// what loading them costs.
// Started by bench_startup, never by hand.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "startup_probe.h"

#ifdef FLOOR_WITH_GAME_LIBRARIES
#include <SDL_mixer.h>

#include <QSqlDatabase>
#include <QtCharts/QChart>
// Referenced, never called: keeps the libraries among the program's needs whatever the linker's
// defaults.
[[maybe_unused]] volatile auto keepSql = &QSqlDatabase::drivers;
[[maybe_unused]] volatile auto keepCharts = &QChart::staticMetaObject;
[[maybe_unused]] volatile auto keepMixer = &Mix_Linked_Version;
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QMainWindow main;
    bench::PaintProbe panelProbe("panel", [] {
        bench::report("panel");
        std::_Exit(0);
    });

    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog"));
    dialog.setWindowTitle(QStringLiteral("テラヴィア"));
    dialog.setFixedSize(272, 120);
    new QLabel(QStringLiteral("名　前:"), &dialog);
    auto* name = new QLineEdit(&dialog);
    name->setGeometry(86, 9, 171, 27);
    (new QCheckBox(QStringLiteral("名前を保存"), &dialog))->move(86, 43);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(33, 78, 92, 30);
    ok->setDefault(true);
    (new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog))->setGeometry(146, 78, 92, 30);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    bench::PaintProbe dialogProbe("dialog", [&] {
        bench::report("dialog");
        name->setText(QStringLiteral("計測"));
        bench::report("ok");
        ok->click();
    });
    if (dialog.exec() != QDialog::Accepted) return 1;

    main.setWindowTitle(QStringLiteral("テラヴィア"));
    main.menuBar()->addMenu(QStringLiteral("ファイル(&F)"))->addAction(QStringLiteral("終了"));
    main.menuBar()->addMenu(QStringLiteral("モード(&M)"));
    auto* client = new QWidget(&main);
    client->setFixedSize(873, 677);
    main.setCentralWidget(client);
    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(250, 113, 371, 340);
    new QLabel(QStringLiteral("モード選択"), panel);
    (new QRadioButton(QStringLiteral("学　習"), panel))->move(80, 95);
    (new QRadioButton(QStringLiteral("データ検索"), panel))->move(80, 194);
    (new QPushButton(QStringLiteral("OK"), panel))->move(162, 289);
    main.show();
    return QApplication::exec();
}
