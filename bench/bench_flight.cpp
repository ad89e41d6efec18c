// SPDX-License-Identifier: GPL-3.0-or-later
// The plane's flights at 高速 (10 ms per step) in a real main window on the bundled world: the
// steps per second each flight achieves against the nominal 100, and the process's CPU time
// while the flights run (the whole process's, and the window's thread's alone), set beside its
// floor: a bare QTimer of 10 ms with an empty slot, in the same process with the same window
// shown. Usage: bench_flight [region 0-6] [flights] [world
// folder] [表示の大きさ in percent: 100, 125, 150 or 200; the desktop's when left out];
// offscreen unless QT_QPA_PLATFORM says otherwise.
//
// With TERRAVIA_FLIGHT_FRAMES=FILE (offscreen only) it measures nothing: it steps the same
// flights by hand, a blink every 15 steps, and writes one line per step with a digest of the
// window's pixels as the screen holds them (the backing store, painted step by step), so that
// two builds can be shown to draw the same flight: `cmp` their files.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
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

// CPU time in seconds: of the whole process (its sound and X threads too), and of the window's
// thread alone, which steps and draws the flight. The cue of each answer is played by the sound
// thread while the next flight begins.
struct Cpu {
    double process = 0, window = 0;
    Cpu operator-(const Cpu& earlier) const {
        return {process - earlier.process, window - earlier.window};
    }
    Cpu& operator+=(const Cpu& more) {
        process += more.process;
        window += more.window;
        return *this;
    }
};

Cpu cpuNow() {
    rusage thread{};
    getrusage(RUSAGE_THREAD, &thread);
    const double window = thread.ru_utime.tv_sec + thread.ru_stime.tv_sec +
                          (thread.ru_utime.tv_usec + thread.ru_stime.tv_usec) / 1e6;
    return {bench::cpuMicroseconds() / 1e6, window};
}

// The CPU time per tick of a bare 10 ms QTimer whose slot does nothing: what any step costs.
Cpu floorPerTick(QApplication& app, int ticks) {
    QTimer bare;
    bare.setInterval(10);
    int seen = 0;
    QObject::connect(&bare, &QTimer::timeout, [&] {
        if (++seen == ticks) bare.stop();
    });
    const Cpu before = cpuNow();
    bare.start();
    while (bare.isActive()) app.processEvents(QEventLoop::WaitForMoreEvents);
    const Cpu spent = cpuNow() - before;
    return {spent.process / ticks, spent.window / ticks};
}

// Everything posted so far is handled and painted.
void settle(QApplication& app) {
    for (int i = 0; i < 3; ++i) app.processEvents();
}

// The window as the screen holds it: on the offscreen platform, its backing store.
QByteArray frameDigest(QWidget& window) {
    const QImage frame = window.screen()->grabWindow(window.winId()).toImage();
    return QCryptographicHash::hash(QByteArrayView(frame.constBits(), frame.sizeInBytes()),
                                    QCryptographicHash::Sha1)
        .toHex();
}

// A timer's tick, delivered by hand.
void tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout");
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
    // A start directory of the benchmark's own, linking every entry of the world, as the
    // installed launcher makes one: a try flown to its end writes its grade log there, not
    // into the world folder.
    QTemporaryDir startDir;
    for (const QFileInfo& entry :
         QDir(world).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName().compare(QStringLiteral("Wmiss.rtf"), Qt::CaseInsensitive) == 0)
            continue;
        QFile::link(entry.absoluteFilePath(), startDir.filePath(entry.fileName()));
    }
    rules::state().startDir = startDir.path();
    app::frmWorldMain w(rules::state());
    w.Form_Load();
    w.show();
    // The window's panels and timers, by their object names.
    auto* modePanel = w.findChild<QWidget*>(QStringLiteral("PicSentaku"));
    auto* setupFrame = w.findChild<QWidget*>(QStringLiteral("Frame1"));
    auto* quizPanel = w.findChild<QWidget*>(QStringLiteral("Frame2"));
    auto* flightTimer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* blinkTimer = w.findChild<QTimer*>(QStringLiteral("Timer2"));
    modePanel->findChild<QPushButton*>(QStringLiteral("cmdSentakuok"))->click();
    w.menu.mnuJunji->trigger();
    w.menu.mnuFirst->trigger();  // 高速
    setupFrame->findChild<QRadioButton*>(QStringLiteral("optWhich(3)"))->setChecked(true);
    setupFrame->findChild<QListWidget*>(QStringLiteral("lstTiiki"))->setCurrentRow(region);

    // The quiz panel's controls, by their object names.
    auto* cmdOK = quizPanel->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* answerBox = quizPanel->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* destination = quizPanel->findChild<QLabel*>(QStringLiteral("Label3"));

    const QString framesFile = qEnvironmentVariable("TERRAVIA_FLIGHT_FRAMES");
    FILE* frames = nullptr;
    if (!framesFile.isEmpty()) {
        frames = std::fopen(qPrintable(framesFile), "w");
        if (!frames) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(framesFile));
            return 2;
        }
        // The answer box's cursor would blink in real time: it stays on.
        QApplication::setCursorFlashTime(0);
    }

    int ticks = 0;
    QObject::connect(flightTimer, &QTimer::timeout, [&] { ++ticks; });

    // The floor, with the set-up frame painted and nothing else going on.
    settle(app);
    const Cpu floor = frames ? Cpu() : floorPerTick(app, 300);

    long totalTicks = 0;
    double totalWall = 0;
    Cpu total;
    std::printf("device pixel ratio %g\n", app.devicePixelRatio());
    std::printf("flight  steps  seconds  steps/s  cpu%%\n");
    for (int f = 0; f < flights; ++f) {
        if (f == 0)
            setupFrame->findChild<QPushButton*>(QStringLiteral("cmdFra1ok"))->click();
        else
            cmdOK->click();                   // the answer starts the next flight
        if (!flightTimer->isActive()) break;  // the try is over
        if (frames) {
            // By hand: the timers stay started (the flight's end stops Timer1) but never fire.
            flightTimer->setInterval(24 * 3600 * 1000);
            blinkTimer->setInterval(24 * 3600 * 1000);
            settle(app);
            std::fprintf(frames, "%d start %s\n", f + 1, frameDigest(w).constData());
            for (int step = 1; flightTimer->isActive(); ++step) {
                tick(flightTimer);
                if (step % 15 == 0) tick(blinkTimer);
                settle(app);
                std::fprintf(frames, "%d %d %s\n", f + 1, step, frameDigest(w).constData());
            }
            ++totalTicks;
            answerBox->setText(destination->text());
            continue;
        }
        // From the flight's start, which map leaves to Timer1, to its arrival.
        ticks = 0;
        QElapsedTimer wall;
        const Cpu before = cpuNow();
        wall.start();
        while (flightTimer->isActive()) app.processEvents(QEventLoop::WaitForMoreEvents);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const Cpu spent = cpuNow() - before;
        std::printf("%6d  %5d  %7.3f  %7.1f  %4.1f\n", f + 1, ticks, seconds, ticks / seconds,
                    100 * spent.process / seconds);
        totalTicks += ticks;
        totalWall += seconds;
        total += spent;
        answerBox->setText(destination->text());
    }
    if (frames) {
        std::fclose(frames);
        std::printf("%ld flights stepped by hand, frames in %s (%d messages)\n", totalTicks,
                    qPrintable(framesFile), messages);
        return messages == 0 ? 0 : 1;
    }
    std::printf("all     %5ld  %7.3f  %7.1f  %4.1f   (nominal 100 steps/s; %d messages)\n",
                totalTicks, totalWall, totalTicks / totalWall, 100 * total.process / totalWall,
                messages);
    const auto perStep = [&](double seconds) {
        return totalTicks ? 1000 * seconds / totalTicks : 0;
    };
    const auto times = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("window's thread: %.3f ms per step; a bare 10 ms QTimer: %.3f ms per tick; %.1f×\n",
                perStep(total.window), 1000 * floor.window,
                times(perStep(total.window), 1000 * floor.window));
    std::printf("cpu per step: %.3f ms; a bare 10 ms QTimer: %.3f ms per tick; %.1f×\n",
                perStep(total.process), 1000 * floor.process,
                times(perStep(total.process), 1000 * floor.process));
    return messages == 0 ? 0 : 1;
}
