// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of 成績の推移 below its widgets: the recall steps of the map of what the learner
// knows, the map picture tinted through its country numbers (also a 2× picture over 1×
// numbers), and a cell of the overview.

#include <QtTest>

#include "grades/knowledge_picture.h"
#include "grades/progress_overview.h"

using rules::ReadRecord;

namespace {

const QColor kFill(255, 243, 190);  // a quiz country's pale yellow on the world's maps
const QColor kSea(140, 190, 230);

ReadRecord tryOf(const QDateTime& when, bool retry, int total, const QStringList& mistakes) {
    ReadRecord r;
    r.userName = QStringLiteral("太郎");
    r.regionName = QStringLiteral("アジア");
    r.quizTypeName = QStringLiteral("国名当て問題");
    r.when = when;
    r.dateText = when.toString(QStringLiteral("yyyy/MM/dd"));
    r.timeText = when.toString(QStringLiteral("H:mm:ss"));
    r.retryOnly = retry;
    r.gradedTotal = total;
    r.mistakes = mistakes;
    return r;
}

}  // namespace

class TestKnowledgePicture : public QObject {
    Q_OBJECT

  private slots:
    void recallSteps_data() {
        QTest::addColumn<double>("recall");
        QTest::addColumn<int>("step");
        QTest::newRow("nothing left") << 0.0 << 0;
        QTest::newRow("just below a half") << 0.4999 << 0;
        QTest::newRow("a half") << 0.5 << 1;
        QTest::newRow("0.7") << 0.7 << 2;
        QTest::newRow("0.85") << 0.85 << 3;
        QTest::newRow("just below 0.95") << 0.9499 << 3;
        QTest::newRow("0.95") << 0.95 << 4;
        QTest::newRow("certain") << 1.0 << 4;
    }
    void recallSteps() {
        QFETCH(double, recall);
        QFETCH(int, step);
        QCOMPARE(grades::recallStep(recall), step);
    }

    // Never asked is its own grey step, apart from the five colours.
    void neverAskedIsGrey() {
        QCOMPARE(grades::recallStep(std::nullopt), -1);
        const QColor grey = grades::recallStepColour(-1);
        QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue());
        for (int step = 0; step < grades::kRecallSteps; ++step)
            QVERIFY(grades::recallStepColour(step) != grey);
    }

    // A 2× map over 1× numbers [0 1; 2 3]: country 1 takes its colour, a dark border pixel in
    // it as much darker; the sea, a country without a colour and a number past the colours
    // stay as drawn.
    void theMapIsTintedThroughItsNumbers() {
        QImage numbers(2, 2, QImage::Format_Grayscale8);
        numbers.setPixel(0, 0, 0);
        for (int n = 1; n <= 3; ++n) numbers.setPixelColor(n % 2, n / 2, QColor(n, n, n));
        QCOMPARE(numbers.pixelColor(1, 0).red(), 1);
        const rules::CountryIndex index =
            rules::CountryIndex::fromImage(numbers, 3, QStringLiteral("t"));

        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(kFill);
        picture.setPixelColor(0, 0, kSea);
        const QColor border(118, 118, 118);  // half the fill's grey
        picture.setPixelColor(3, 1, border);

        const QColor red(200, 40, 40);
        const QImage tinted = grades::tintedMap(picture, index, {QColor(), red, QColor()});
        QCOMPARE(tinted.size(), picture.size());
        QCOMPARE(tinted.pixelColor(0, 0), kSea);
        QCOMPARE(tinted.pixelColor(1, 1), kFill);  // the sea's number, though not sea-blue
        for (const QPoint p : {QPoint(2, 0), QPoint(3, 0), QPoint(2, 1)})
            QCOMPARE(tinted.pixelColor(p), red);
        const QColor darker = tinted.pixelColor(3, 1);
        QVERIFY2(qAbs(darker.red() - 100) <= 2 && qAbs(darker.green() - 20) <= 2,
                 qPrintable(darker.name()));
        QCOMPARE(tinted.pixelColor(0, 2), kFill);  // country 2 has no colour
        QCOMPARE(tinted.pixelColor(3, 3), kFill);  // country 3 is past the colours
    }

    // Last and best of the full tries only (a retry asks only what was missed), the mark of a
    // faultless full try, and the countries due by the end of today: those missed this morning
    // come back within minutes.
    void anOverviewCell() {
        const QVector<rules::CountryRow> asia = {
            {1, QStringLiteral("日本国"), QStringLiteral("日本"), QString(), QString()},
            {2, QStringLiteral("中華人民共和国"), QStringLiteral("中国"), QString(), QString()},
            {3, QStringLiteral("モンゴル国"), QStringLiteral("モンゴル"), QString(), QString()},
        };
        const QDate day(2024, 3, 1);
        const QVector<ReadRecord> records = {
            tryOf(QDateTime(day, QTime(9, 0)), false, 3, {QStringLiteral("日本")}),
            tryOf(QDateTime(day, QTime(9, 30)), true, 1, {}),
            tryOf(QDateTime(day.addDays(4), QTime(9, 0)), false, 3, {}),
            tryOf(QDateTime(day.addDays(20), QTime(9, 0)), false, 3,
                  {QStringLiteral("中国"), QStringLiteral("モンゴル")}),
        };
        const rules::ProgressChoice choice{QStringLiteral("太郎"), QStringLiteral("アジア"),
                                           QStringLiteral("国名当て問題")};
        const grades::OverviewCell cell =
            grades::overviewCell(records, choice, asia, QDateTime(day.addDays(20), QTime(12, 0)));
        QCOMPARE(cell.fullTries, 3);
        QCOMPARE(qRound(cell.lastPercent), 33);
        QCOMPARE(qRound(cell.bestPercent), 100);
        QVERIFY(cell.certificate);
        QCOMPARE(cell.dueToday, 2);
        QCOMPARE(grades::overviewText(cell), QStringLiteral("前回 33% 最高 100% ★ 復習 2"));

        const grades::OverviewCell none = grades::overviewCell(
            records, {choice.learner, choice.regionName, QStringLiteral("首都当て問題")}, asia,
            QDateTime(day.addDays(20), QTime(12, 0)));
        QCOMPARE(grades::overviewText(none), QStringLiteral("記録なし"));
    }
};

QTEST_MAIN(TestKnowledgePicture)
#include "test_knowledge_picture.moc"
