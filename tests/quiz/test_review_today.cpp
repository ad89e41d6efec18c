// SPDX-License-Identifier: GPL-3.0-or-later
// 今日の復習 on the real main window, as a learner meets it after tries of a morning: the
// region list counts the reviews due today, Tab after OK reaches 今日の復習 and Enter starts it,
// it asks the due countries most overdue first on the retry's pink with its counter, writes its
// record, and after it the counts fall, until the button is disabled naming the next review's
// day; another quiz type has its own counts.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "core/platform.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "support/find_control.h"
#include "support/main_window_driver.h"
#include "support/test_world.h"

using testing_world::control;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

namespace {

const QDate kDay(2024, 3, 5);
enum { Capital = 0, CountryName = 3, Asia = 0 };

void setTime(const QTime& time) {
    core::setClock([time] { return QDateTime(kDay, time); });
}

}  // namespace

class TestReviewToday : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<MainWindowDriver> d;

    app::frmWorldMain* w() const { return d->w.get(); }
    QListWidget* regions() const { return control<QListWidget>(w(), "lstTiiki"); }
    QPushButton* review() const { return control<QPushButton>(w(), "cmdReview"); }
    QString log() const { return rules::loadGradeLog(rules::gradeLogPath(world->path())); }

    QStringList regionTexts() const {
        QStringList texts;
        for (int i = 0; i < regions()->count(); ++i) texts << regions()->item(i)->text();
        return texts;
    }

    // Answers every question, those named in `wrong` wrongly; the names asked, in order, and
    // the counter before each answer.
    QStringList play(const QStringList& wrong, QStringList* counts = nullptr) {
        QStringList asked;
        while (d->panel()->txtKaisuu->text() != QStringLiteral("終") && asked.size() <= 30) {
            const QString name = d->expectedName();
            asked << name;
            if (counts) *counts << d->panel()->txtKaisuu->text();
            d->answer(wrong.contains(name) ? QStringLiteral("?")
                                           : d->panel()->txtFields0->text());  // the capital
        }
        return asked;
    }

    // From the end of a try back to the set-up frame, by its button.
    void backToSetup() {
        control<QPushButton>(w(), "cmdTiikihenkou")->click();
        QVERIFY(regions()->isVisible());
    }

    // From the region list, Tab as the learner does until 今日の復習 has the focus: it comes
    // right after OK. Enter then presses it.
    void pressReviewByKeys() {
        regions()->setFocus();
        QPushButton* ok = control<QPushButton>(w(), "cmdFra1ok");
        for (int i = 0; i < 10 && !ok->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Tab);
        QVERIFY(review()->hasFocus());
        QTest::keyClick(review(), Qt::Key_Return);
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        d = std::make_unique<MainWindowDriver>(*world);
        rules::state().userName = QStringLiteral("太郎");
    }
    void cleanup() {
        d.reset();
        world.reset();
        core::setClock({});
    }

    void reviewsOfTheDay() {
        // Before any try nothing is due and nothing was ever asked.
        QCOMPARE(regionTexts().first(), QStringLiteral("アジア"));
        QVERIFY(!review()->isEnabled());

        // A full try at 9:00 with two mistakes: all four countries fall due today, the two
        // missed a minute later, the two right ten minutes later (FSRS's learning steps).
        setTime(QTime(9, 0));
        d->startTry(Capital, Asia);
        QCOMPARE(
            play({QStringLiteral("中国"), QStringLiteral("イギリス")}),
            (QStringList{"中国", "モンゴル", "イギリス", "日本"}));  // 日本 is first in the table
        setTime(QTime(9, 30));
        backToSetup();
        QStringList texts = regionTexts();
        QCOMPARE(texts.takeFirst(), QStringLiteral("アジア　復習 4"));
        for (const QString& other : texts)
            QVERIFY2(!other.contains(QStringLiteral("復習")), qPrintable(other));
        QVERIFY(review()->isEnabled());

        // Most overdue first, of equal due times in the table's order; one missed again.
        const qsizetype before = log().size();
        pressReviewByKeys();
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  首都当て問題復習"));
        QCOMPARE(control<QWidget>(w(), "client")->palette().color(QPalette::Window),
                 QColor(255, 128, 255));
        QStringList counts;
        QCOMPARE(play({QStringLiteral("モンゴル")}, &counts),
                 (QStringList{"中国", "イギリス", "日本", "モンゴル"}));
        QCOMPARE(counts, (QStringList{"4", "3", "2", "1"}));
        const QString added = log().mid(before);
        QVERIFY2(added.startsWith(QStringLiteral("\n太郎\t2024/03/05\t9:30:00\n\tアジア  "
                                                 "首都当て問題復習\nモンゴル\tウランバートル\n\n")),
                 qPrintable(added));
        QVERIFY2(added.contains(QStringLiteral("間違い  1/4")), qPrintable(added));

        // 日本, right twice, goes to days ahead; モンゴル, missed now (due in a minute), and the
        // two right once since their mistake (due in ten) stay due today.
        backToSetup();
        QCOMPARE(regionTexts().first(), QStringLiteral("アジア　復習 3"));
        setTime(QTime(10, 0));
        pressReviewByKeys();
        QCOMPARE(play({}), (QStringList{"モンゴル", "中国", "イギリス"}));
        backToSetup();
        QCOMPARE(regionTexts().first(), QStringLiteral("アジア　復習 1"));

        // The last of the day: the button then names the next review's day.
        setTime(QTime(10, 30));
        pressReviewByKeys();
        QCOMPARE(play({}), QStringList{"モンゴル"});
        backToSetup();
        QCOMPARE(regionTexts().first(), QStringLiteral("アジア"));
        QVERIFY(!review()->isEnabled());
        const QRegularExpressionMatch next =
            QRegularExpression(QStringLiteral("^次の復習 3/(\\d+)$")).match(review()->text());
        QVERIFY2(next.hasMatch(), qPrintable(review()->text()));
        QVERIFY(next.captured(1).toInt() > kDay.day());

        // Another quiz type was never asked: no counts, and nothing to name.
        control<QRadioButton>(w(), "optWhich(3)")->click();
        QCOMPARE(regionTexts().first(), QStringLiteral("アジア"));
        QCOMPARE(review()->text(), QStringLiteral("今日の復習"));
        QVERIFY(!review()->isEnabled());
        QCOMPARE(review()->toolTip(), QStringLiteral("復習する国はまだありません。"));
        // And back: the counts of the capital quiz again.
        control<QRadioButton>(w(), "optWhich(0)")->click();
        QVERIFY(review()->text().startsWith(QStringLiteral("次の復習 ")));

        // Another copy of the game on the same folder records a try of 中東 meanwhile: when the
        // learner comes back to this window, the list counts it.
        rules::GradeInputs other;
        other.userName = QStringLiteral("太郎");
        other.regionName = QStringLiteral("中東");
        other.quizTypeName = QStringLiteral("首都当て問題");
        other.when = QDateTime(kDay, QTime(10, 20));
        other.gradedTotal = 3;  // its three countries, all due ten minutes after
        rules::appendToGradeLog(rules::gradeLogPath(world->path()), rules::gradeRecord(other));
        QCOMPARE(regionTexts().at(2), QStringLiteral("中東"));
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        w()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w()));
        QCOMPARE(regionTexts().at(2), QStringLiteral("中東　復習 %1").arg(other.gradedTotal));
    }
};

QTEST_MAIN(TestReviewToday)
#include "test_review_today.moc"
