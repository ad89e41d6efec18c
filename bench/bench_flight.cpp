// SPDX-License-Identifier: GPL-3.0-or-later
// The plane's flights at 高速 (10 ms per step) in a real main window on the bundled world: the
// steps per second each flight achieves against the nominal 100, and the process's CPU time
// while the flights run. Usage: bench_flight [region 0-6] [flights] [world folder] [表示の大きさ
// in percent: 100, 125, 150 or 200; the desktop's when left out]; offscreen unless
// QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/display_scale.h"
#include "app/frm_world_main.h"
#include "cpu_time.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "ui/prompts.h"

namespace {

double cpuSeconds() {
    return bench::cpuMicroseconds() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the game's main() applies a stored choice, before the application object exists.
    if (argc > 4) app::applyDisplayScale(std::atoi(argv[4]));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int region = argc > 1 ? std::atoi(argv[1]) : 3;
    const int flights = argc > 2 ? std::atoi(argv[2]) : 20;
    const QString world = argc > 3 ? QString::fromLocal8Bit(argv[3]) : TERRAVIA_WORLD_DIR;

    int messages = 0;
    ui::setMessageAnswerer([&](const ui::MessageRequest& request) {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return ui::Answer::Ok;
    });
    quiz::state().startDir = world;
    app::frmWorldMain w(quiz::state());
    w.Form_Load();
    w.show();
    w.PicSentaku->findChild<QPushButton*>(QStringLiteral("cmdSentakuok"))->click();
    w.menu.mnuJunji->trigger();
    w.menu.mnuFirst->trigger();  // 高速
    w.Frame1->findChild<QRadioButton*>(QStringLiteral("optWhich(3)"))->setChecked(true);
    w.Frame1->findChild<QListWidget*>(QStringLiteral("lstTiiki"))->setCurrentRow(region);

    // The quiz panel's controls, by their object names.
    auto* cmdOK = w.Frame2->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* answerBox = w.Frame2->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* destination = w.Frame2->findChild<QLabel*>(QStringLiteral("Label3"));

    int ticks = 0;
    QObject::connect(w.Timer1, &QTimer::timeout, [&] { ++ticks; });

    long totalTicks = 0;
    double totalWall = 0, totalCpu = 0;
    std::printf("device pixel ratio %g\n", app.devicePixelRatio());
    std::printf("flight  steps  seconds  steps/s  cpu%%\n");
    for (int f = 0; f < flights; ++f) {
        if (f == 0)
            w.Frame1->findChild<QPushButton*>(QStringLiteral("cmdFra1ok"))->click();
        else
            cmdOK->click();                // the answer starts the next flight
        if (!w.Timer1->isActive()) break;  // the try is over
        // From the flight's start, which map leaves to Timer1, to its arrival.
        ticks = 0;
        QElapsedTimer wall;
        const double cpuBefore = cpuSeconds();
        wall.start();
        while (w.Timer1->isActive()) app.processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        std::printf("%6d  %5d  %7.3f  %7.1f  %4.1f\n", f + 1, ticks, seconds, ticks / seconds,
                    100 * cpu / seconds);
        totalTicks += ticks;
        totalWall += seconds;
        totalCpu += cpu;
        answerBox->setText(destination->text());
    }
    std::printf("all     %5ld  %7.3f  %7.1f  %4.1f   (nominal 100 steps/s; %d messages)\n",
                totalTicks, totalWall, totalTicks / totalWall, 100 * totalCpu / totalWall,
                messages);
    std::printf("cpu per step: %.3f ms\n", totalTicks ? 1000 * totalCpu / totalTicks : 0.0);
    return messages == 0 ? 0 : 1;
}
