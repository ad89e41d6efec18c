// SPDX-License-Identifier: GPL-3.0-or-later
// The 間違い box after a wrong answer, as the quiz opens it through the prompt seam: the time
// from the call to the box's first paint, how many different icons its OK button showed (where
// the desktop's buttons carry icons: under X, not offscreen) and the memory the process holds
// after each hundred boxes, over many boxes in a row. Usage: bench_prompts [boxes]

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cpu_time.h"
#include "ui/prompts.h"

namespace {

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

// Notes the first paint of each message box and closes the box as Enter would.
class FirstPaint : public QObject {
  public:
    QElapsedTimer clock;
    double paintedMs = -1;
    QSet<qint64> okIcons;  // the cache keys of the icons on the boxes' OK buttons
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Paint && paintedMs < 0) {
            paintedMs = double(clock.nsecsElapsed()) / 1e6;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok); ok && !ok->icon().isNull())
                okIcons.insert(ok->icon().cacheKey());
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
        return false;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int boxes = argc > 1 ? std::max(1, atoi(argv[1])) : 220;
    QWidget window;
    window.resize(640, 480);
    window.show();
    QApplication::processEvents();

    FirstPaint probe;
    app.installEventFilter(&probe);
    std::vector<double> painted;
    std::vector<double> firstTen;
    const double startMiB = residentMiB();
    const long long cpuStart = bench::cpuMicroseconds();
    for (int n = 1; n <= boxes; ++n) {
        probe.paintedMs = -1;
        probe.clock.start();
        ui::message(&window, QStringLiteral("Enter"), ui::Buttons::Ok, ui::Icon::None,
                    QStringLiteral("間違い"));
        painted.push_back(probe.paintedMs);
        if (n <= 10) firstTen.push_back(probe.paintedMs);
        if (n == 1 || n == 10 || n % 100 == 0 || n == boxes)
            std::printf("after %4d boxes: resident %.1f MiB (%+.1f MiB)\n", n, residentMiB(),
                        residentMiB() - startMiB);
    }
    const double cpuMs = double(bench::cpuMicroseconds() - cpuStart) / 1000;
    std::printf(
        "間違い box, call to first paint: median %.2f ms (first 10: %.2f ms), "
        "CPU %.2f ms a box, %d boxes; %lld different icons on OK\n",
        median(painted), median(firstTen), cpuMs / boxes, boxes, qint64(probe.okIcons.size()));
    return 0;
}
