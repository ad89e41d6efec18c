// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own start-up, as its main() runs it (the name dialog, then the game module loaded
// from the build), with probes: reports when the name dialog
// has been painted, types a name and presses OK, and reports when the mode panel has been
// painted; then ends at once. Started by bench_startup, never by hand.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "app/display_scale.h"
#include "app/frm_login.h"
#include "app/launch.h"
#include "startup_probe.h"

int main(int argc, char* argv[]) {
    app::applyStoredDisplayScale();
    QApplication app(argc, argv);

    bench::PaintProbe panel("PicSentaku", [] {
        bench::report("panel");
        std::_Exit(0);  // the close would ask 終了しますか?
    });
    bench::PaintProbe dialog("frmLogin", [] {
        bench::report("dialog");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* login = qobject_cast<app::frmLogin*>(w)) {
                login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))
                    ->setText(QStringLiteral("計測"));
                bench::report("ok");
                login->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
        }
    });
    return app::launch(app, QStringLiteral(BENCH_GAME_MODULE));
}
