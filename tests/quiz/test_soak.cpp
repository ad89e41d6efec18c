// SPDX-License-Identifier: GPL-3.0-or-later
// A soak: 200 tries in one process through the real windows — full tries with a mistake, the
// grade window, mistakes-only retries, the next region — with the memory in use measured before
// and after. A leak of a window, a picture or a table per try would show as growth here.

#include <malloc.h>

#include <QFile>
#include <QLineEdit>
#include <QPixmapCache>
#include <QToolButton>
#include <QtTest>

#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "grades/grade_windows.h"
#include "quiz/quiz_panel.h"
#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "support/main_window_driver.h"
#include "support/test_world.h"

using testing_world::MainWindowDriver;
using testing_world::TestWorld;

namespace {

// The resident memory of this process in KiB, from the kernel's own account.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The style keeps the pictures of the buttons it draws in Qt's pixmap cache, which fills up to
// its limit (10 MiB) as buttons of new sizes and states are drawn; that is a bounded cache, not
// growth. It is emptied before each reading.
void dropCaches() {
    QPixmapCache::clear();
    malloc_trim(0);
}

// The bytes of heap the program holds, as the allocator counts them: unlike the resident size
// it does not include pages the allocator keeps for later.
long heapInUseKiB() {
    return long(mallinfo2().uordblks / 1024);
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT

  private slots:
    void twoHundredTriesKeepTheMemoryFlat() {
        rules::resetState();
        TestWorld world;
        world.writeFlags();
        MainWindowDriver d(world);
        rules::state().userName = QStringLiteral("太郎");
        auto* seiseki = new grades::frmSEISEKI(rules::state());
        seiseki->Form_Load();
        d.w->loadedWindows.add(seiseki);
        auto* tassei = new grades::frmTassei(rules::state());
        tassei->Form_Load();
        d.w->loadedWindows.add(tassei);
        d.w->gradeWindows.setWindows(seiseki, tassei);
        int windowsShown = 0;
        d.seams->onModal = [&](QDialog*) { ++windowsShown; };  // read, then closed by the seam

        // One try: a full try of 大洋州 (two countries) with one mistake, or the retry of it.
        int tries = 0;
        const auto oneTry = [&] {
            if (tries % 2 == 0) {
                d.startTry(tries % 4 == 0 ? 3 : 0, 1);
                d.answer(QStringLiteral("?"));
                d.answer(tries % 4 == 0 ? d.expectedName() : QStringLiteral("?"));
            } else {
                d.panel()->imgRetry2->click();
                while (d.panel()->Text1->isEnabled() && d.panel()->txtKaisuu->text() != "終")
                    d.answer(tries % 4 == 1 ? d.expectedName() : QStringLiteral("x"));
            }
            ++tries;
        };
        for (int i = 0; i < 20; ++i) oneTry();  // the caches of fonts, pictures and Qt fill
        dropCaches();
        const long before = residentKiB();
        const long heapBefore = heapInUseKiB();
        const int total = qEnvironmentVariableIsSet("TERRAVIA_SOAK_TRIES")
                              ? qEnvironmentVariableIntValue("TERRAVIA_SOAK_TRIES")
                              : 200;
        while (tries < total) {
            oneTry();
            if (qEnvironmentVariableIsSet("TERRAVIA_SOAK_TRACE") && tries % 100 == 0) {
                QPixmapCache::clear();
                qInfo("soak: %d tries, resident %ld KiB, heap %ld KiB", tries, residentKiB(),
                      heapInUseKiB());
            }
        }
        dropCaches();
        const long after = residentKiB();
        const long heapAfter = heapInUseKiB();
        qInfo(
            "soak: %d tries, %d windows shown; resident %ld KiB after 20 tries, %ld KiB after "
            "200 (%+ld KiB); heap in use %ld KiB, %ld KiB (%+ld KiB)",
            tries, windowsShown, before, after, after - before, heapBefore, heapAfter,
            heapAfter - heapBefore);
        QVERIFY(before > 0);
        QCOMPARE(tries, 200);
        QCOMPARE(windowsShown, 200);  // every try ends in the grade window (all have a mistake
                                      // or are retries)
        const QString log = rules::loadGradeLog(rules::gradeLogPath(world.path()));
        QCOMPARE(log.count(QStringLiteral("*********************************************")), 200);
        // Measured: about 6 KiB a try (the log text, the records of the test's seams and a
        // slow growth still to be traced). A leaked flag picture, panel or table per try would
        // cost far more over 180 tries. TERRAVIA_SOAK_TRIES and TERRAVIA_SOAK_TRACE run it longer
        // and print the figures every 100 tries.
        QVERIFY2(heapAfter - heapBefore < 4 * 1024,
                 qPrintable(QString::number(heapAfter - heapBefore)));
    }
};

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
