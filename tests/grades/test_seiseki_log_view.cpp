// SPDX-License-Identifier: GPL-3.0-or-later
// 累計成績's view of the whole log: read anew at each showing and let go when the window closes,
// and, as a read-only text view, scrolled by the keys, selected and copied.

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "grades/frm_seiseki.h"
#include "grades/frm_seiseki_log_view.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "support/grade_window_controls.h"

using testing_world::gradeWindowControls;

namespace {

QString record(int n) {
    rules::GradeInputs in;
    in.userName = QStringLiteral("太郎");
    in.regionName = QStringLiteral("アジア");
    in.quizTypeName = QStringLiteral("国名当て問題");
    in.when = QDateTime(QDate(2024, 3, 7), QTime(9, 0)).addSecs(60 * n);
    in.gradedTotal = 5;
    in.mistakes = {QStringLiteral("中国")};
    return rules::gradeRecord(in);
}

}  // namespace

class TestSeisekiLogView : public QObject {
    Q_OBJECT

  private slots:
    // The window is shown for the last try, then 累積成績: the view holds the log; after Escape
    // it holds nothing, and the next showing reads the log as it is then.
    void theLogIsReadForEachShowingAndLetGoOnClosing() {
        QTemporaryDir dir;
        rules::AppState& s = rules::state();
        s.startDir = dir.path();
        const QString path = rules::gradeLogPath(dir.path());
        rules::appendToGradeLog(path, record(1));

        grades::frmSEISEKI window(s);
        window.Form_Load();
        window.showLastTryView();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        gradeWindowControls(window).cmdRuikei->click();
        QCOMPARE(gradeWindowControls(window).Ric1->toPlainText(), record(1));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(gradeWindowControls(window).Ric1->toPlainText(), QString());

        rules::appendToGradeLog(path, record(2));
        window.showLastTryView();
        window.show();
        gradeWindowControls(window).cmdRuikei->click();
        QCOMPARE(gradeWindowControls(window).Ric1->toPlainText(), record(1) + record(2));
    }

    void keysScrollSelectAndCopy() {
        QStringList lines;
        for (int n = 0; n < 200; ++n) lines << QStringLiteral("行 %1\tアジア").arg(n);
        const QString text = lines.join(QLatin1Char('\n'));
        grades::LogTextView view;
        view.resize(240, 120);
        view.setPlainText(text);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.lineCount(), 200);
        const int page = view.verticalScrollBar()->pageStep();
        QVERIFY(page > 1 && page < 200);

        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view.lastWholeLine(), 199);
        QVERIFY(view.firstShownLine() >= 199 - page);
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view.firstShownLine(), 0);
        QTest::keyClick(&view, Qt::Key_PageDown);
        QCOMPARE(view.firstShownLine(), page);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(view.firstShownLine(), page - 1);

        // A drag from the start of the first line shown to the line below selects both.
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        const int lineHeight = view.fontMetrics().lineSpacing();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(1, lineHeight / 2 + 4));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, lineHeight * 1.5 + 4),
                         view.viewport()->mapToGlobal(QPointF(200, lineHeight * 1.5 + 4)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(200, lineHeight * 1.5 + 4));
        QCOMPARE(view.selectedText(), lines[0] + QLatin1Char('\n') + lines[1]);

        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);

        // Lines longer than the view is wide wrap; the end still reaches the last one whole.
        view.setPlainText(text + QLatin1Char('\n') + QString(60, QChar(u'国')));
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view.lastWholeLine(), 200);

        // Enter and Escape are the window's (戻る).
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&view, &press);
            QVERIFY(!press.isAccepted());
        }
    }
};

QTEST_MAIN(TestSeisekiLogView)
#include "test_seiseki_log_view.moc"
