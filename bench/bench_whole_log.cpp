// SPDX-License-Identifier: GPL-3.0-or-later
// 累計成績 with a grade log of 1 MB and 10 MB: the time from the click to the view painted, and
// the memory the process holds before, while the view is shown and after 戻る, both as the
// kernel counts it (resident) and as the allocator does (heap in use, without the pages it keeps
// for later). Each size runs in a process of its own, so that one does not inherit the other's
// pages. Usage: bench_whole_log [MiB...]

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "grades/frm_seiseki.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"

namespace {

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1 << 20);  // small blocks and mapped ones
}

// Real records of a learner, as the game writes them, up to about `bytes` of log.
void writeLog(const QString& path, qint64 bytes) {
    QString text;
    for (int n = 0;; ++n) {
        rules::GradeInputs in;
        in.userName = QStringLiteral("太郎");
        in.regionName = QStringLiteral("ヨーロッパ");
        in.quizTypeName = QStringLiteral("国名当て問題");
        in.when = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)).addSecs(60 * n);
        in.gradedTotal = 46;
        in.mistakes = {QStringLiteral("ポルトガル"), QStringLiteral("オーストリア"),
                       QStringLiteral("スロバキア")};
        text += rules::gradeRecord(in);
        if (n % 500 == 0) {
            rules::saveGradeLog(path, text);
            if (QFileInfo(path).size() >= bytes) return;
        }
    }
}

int measure(qint64 mib) {
    QTemporaryDir folder;
    rules::AppState& s = rules::state();
    s.startDir = folder.path();
    const QString path = rules::gradeLogPath(s.startDir);
    writeLog(path, mib << 20);
    const double logMiB = double(QFileInfo(path).size()) / (1 << 20);

    grades::frmSEISEKI window(s);
    window.Form_Load();
    window.show();
    QApplication::processEvents();
    malloc_trim(0);
    const double rssBefore = residentMiB(), heapBefore = heapMiB();

    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton*>(QStringLiteral("cmdRuikei"))->click();
    window.repaint();
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    const double rssShown = residentMiB(), heapShown = heapMiB();

    window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QApplication::processEvents();
    const double rssAfter = residentMiB(), heapAfter = heapMiB();
    std::printf(
        "log %5.1f MiB: open %6.1f ms | resident %+6.1f MiB shown, %+6.1f MiB after 戻る "
        "| heap %+6.1f MiB shown, %+6.1f MiB after 戻る\n",
        logMiB, openMs, rssShown - rssBefore, rssAfter - rssBefore, heapShown - heapBefore,
        heapAfter - heapBefore);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--one")) return measure(args[1].toLongLong());
    if (args.isEmpty()) args = {QStringLiteral("1"), QStringLiteral("10")};
    for (const QString& mib : args) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        one.start(app.applicationFilePath(), {QStringLiteral("--one"), mib});
        if (!one.waitForFinished(600000) || one.exitCode() != 0) return 1;
    }
    return 0;
}
