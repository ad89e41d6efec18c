// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's progress out of read grade records: the tries of one learner, region and quiz
// type in order of time, and the mistakes mapped back to the region's countries.

#include <QtTest>

#include "rules/grade_progress.h"

using rules::CountryRow;
using rules::ReadRecord;

namespace {

const QVector<CountryRow> kAsia = {
    {1, QStringLiteral("日本国"), QStringLiteral("日本"), QStringLiteral("東京"), QString()},
    {2, QStringLiteral("中華人民共和国"), QStringLiteral("中国"), QStringLiteral("北京"),
     QStringLiteral("ペキン")},
    {3, QStringLiteral("モンゴル国"), QStringLiteral("モンゴル"), QStringLiteral("ウランバートル"),
     QString()},
};

ReadRecord tryOf(const QString& user, const QString& region, const QString& type, int day,
                 bool retry, int total, const QStringList& mistakes) {
    ReadRecord r;
    r.userName = user;
    r.regionName = region;
    r.quizTypeName = type;
    r.when = QDateTime(QDate(2024, 3, day), QTime(9, 0, 0));
    r.dateText = r.when.toString(QStringLiteral("yyyy/MM/dd"));
    r.timeText = QStringLiteral("9:00:00");
    r.retryOnly = retry;
    r.gradedTotal = total;
    r.mistakes = mistakes;
    return r;
}

const QString kTaro = QStringLiteral("太郎");
const QString kAsiaName = QStringLiteral("アジア");
const QString kCapital = QStringLiteral("首都当て問題");
const QString kNames = QStringLiteral("国名当て問題");

QStringList tableOf(const rules::Progress& p) {
    QStringList rows;
    for (const rules::MissedCountry& m : p.mostMissed)
        rows << QStringLiteral("%1 #%2 ×%3 %4")
                    .arg(m.country)
                    .arg(m.countryId)
                    .arg(m.times)
                    .arg(m.lastMissed);
    return rows;
}

}  // namespace

class TestGradeProgress : public QObject {
    Q_OBJECT

  private slots:
    // Capital-quiz mistakes name the country (short or detailed) and the capital as the try
    // showed it; when the name matches none, 首都 or 首都2 does; else the text is its own entry.
    void mistakesAreMappedToCountries() {
        const QVector<ReadRecord> records = {
            tryOf(kTaro, kAsiaName, kCapital, 1, false, 3,
                  {QStringLiteral("中国\t北京"), QStringLiteral("日本国\t東京")}),
            tryOf(kTaro, kAsiaName, kCapital, 2, false, 3,
                  {QStringLiteral("中華民国\tペキン"), QStringLiteral("大日本\t東京"),
                   QStringLiteral("ムー大陸\tどこか")}),
            tryOf(kTaro, kAsiaName, kCapital, 3, true, 2, {QStringLiteral("日本\t東京")}),
        };
        const rules::Progress p = rules::progressOf(records, {kTaro, kAsiaName, kCapital}, kAsia);
        QCOMPARE(tableOf(p), (QStringList{
                                 QStringLiteral("日本 #1 ×3 2024/03/03 9:00:00"),
                                 QStringLiteral("中国 #2 ×2 2024/03/02 9:00:00"),
                                 QStringLiteral("ムー大陸\tどこか #0 ×1 2024/03/02 9:00:00"),
                             }));
        QCOMPARE(rules::mostMissedCountryIds(p), (QList<int>{1, 2}));
        QCOMPARE(rules::mostMissedCountryIds(p, 1), QList<int>{1});
    }

    // Only the chosen learner, region and quiz type; tries in order of time whatever the log's
    // order; the share right of each, retries and faultless full tries told apart.
    void triesOfTheChoiceInOrderOfTime() {
        const QVector<ReadRecord> records = {
            tryOf(kTaro, kAsiaName, kNames, 5, false, 3, {}),
            tryOf(kTaro, kAsiaName, kNames, 1, false, 3,
                  {QStringLiteral("日本"), QStringLiteral("中国")}),
            tryOf(QStringLiteral("花子"), kAsiaName, kNames, 2, false, 3, {QStringLiteral("日本")}),
            tryOf(kTaro, QStringLiteral("NIS"), kNames, 2, false, 3, {QStringLiteral("日本")}),
            tryOf(kTaro, kAsiaName, kCapital, 2, false, 3, {QStringLiteral("日本\t東京")}),
            tryOf(kTaro, kAsiaName, kNames, 3, true, 2, {QStringLiteral("中国")}),
            tryOf(kTaro, kAsiaName, kNames, 4, true, 1, {}),
        };
        rules::Progress p = rules::progressOf(records, {kTaro, kAsiaName, kNames}, kAsia);
        QStringList tries;
        for (const rules::TryPoint& t : p.tries)
            tries << QStringLiteral("%1 %2 %3%4")
                         .arg(t.when.date().day())
                         .arg(t.retryOnly ? QStringLiteral("retry") : QStringLiteral("full"))
                         .arg(t.percentRight, 0, 'f', 1)
                         .arg(t.faultless ? QStringLiteral(" certificate") : QString());
        QCOMPARE(tries, (QStringList{"1 full 33.3", "3 retry 50.0", "4 retry 100.0",
                                     "5 full 100.0 certificate"}));
        QCOMPARE(tableOf(p), (QStringList{QStringLiteral("中国 #2 ×2 2024/03/03 9:00:00"),
                                          QStringLiteral("日本 #1 ×1 2024/03/01 9:00:00")}));
        QCOMPARE(rules::learnersOf(records), (QStringList{kTaro, QStringLiteral("花子")}));

        // A region whose table could not be read: every mistake counts under its own text.
        p = rules::progressOf(records, {kTaro, kAsiaName, kNames}, {});
        QCOMPARE(tableOf(p).first(), QStringLiteral("中国 #0 ×2 2024/03/03 9:00:00"));
        QVERIFY(rules::mostMissedCountryIds(p).isEmpty());
    }

    // "Last missed" and the order of equal counts follow the dates, not the log's order; a try
    // dated after the moment of reading is set apart from the time line.
    void lastMissedFollowsTheDatesAndTheFutureIsSetApart() {
        ReadRecord future = tryOf(kTaro, kAsiaName, kNames, 1, false, 3, {});
        future.when = QDateTime(QDate(2031, 1, 5), QTime(9, 0, 0));
        const QVector<ReadRecord> records = {
            tryOf(kTaro, kAsiaName, kNames, 5, false, 3,
                  {QStringLiteral("日本"), QStringLiteral("モンゴル")}),
            tryOf(kTaro, kAsiaName, kNames, 2, false, 3,
                  {QStringLiteral("中国"), QStringLiteral("日本")}),
            future,
        };
        const rules::Progress p = rules::progressOf(records, {kTaro, kAsiaName, kNames}, kAsia,
                                                    QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        QCOMPARE(tableOf(p), (QStringList{QStringLiteral("日本 #1 ×2 2024/03/05 9:00:00"),
                                          QStringLiteral("モンゴル #3 ×1 2024/03/05 9:00:00"),
                                          QStringLiteral("中国 #2 ×1 2024/03/02 9:00:00")}));
        QCOMPARE(p.tries.size(), 2);
        QCOMPARE(p.tries.last().when.date(), QDate(2024, 3, 5));
        QCOMPARE(p.futureTries.size(), 1);
        QCOMPARE(p.futureTries[0].when, future.when);
    }

    // The share right over the last five answers orders the table: a country missed most but
    // right in its last five falls below those missed lately; the retry takes that order.
    // A mistakes-only retry's answers count too.
    void aCountryLearnedSinceFallsDownTheList() {
        QVector<ReadRecord> records;
        for (int day = 1; day <= 3; ++day)
            records << tryOf(kTaro, kAsiaName, kNames, day, false, 3, {QStringLiteral("日本")});
        // 日本 right in the retry of day 3 and in the four full tries after it.
        records << tryOf(kTaro, kAsiaName, kNames, 4, true, 1, {});
        for (int day = 5; day <= 8; ++day) {
            QStringList missed;
            if (day >= 7) missed << QStringLiteral("モンゴル");
            if (day == 8) missed << QStringLiteral("中国");
            records << tryOf(kTaro, kAsiaName, kNames, day, false, 3, missed);
        }
        const rules::Progress p = rules::progressOf(records, {kTaro, kAsiaName, kNames}, kAsia);
        QStringList shown;
        for (const rules::MissedCountry& m : p.mostMissed)
            shown << QStringLiteral("%1 ×%2 %3/%4")
                         .arg(m.country)
                         .arg(m.times)
                         .arg(m.lastFiveRight)
                         .arg(m.lastFiveAsked);
        QCOMPARE(shown, (QStringList{"モンゴル ×2 3/5", "中国 ×1 4/5", "日本 ×3 5/5"}));
        QCOMPARE(rules::mostMissedCountryIds(p), (QList<int>{3, 2, 1}));
    }

    // The time line runs from midnight to midnight, with a tick at each day, or at each week
    // or few weeks from a Monday; never more than eight ticks.
    void timeScaleTicksFallOnDays_data() {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("ticks");
        const auto at = [](int y, int m, int d, int h) {
            return QDateTime(QDate(y, m, d), QTime(h, 0));
        };
        QTest::newRow("one morning") << at(2024, 3, 5, 9) << at(2024, 3, 5, 10) << QDate(2024, 3, 5)
                                     << QDate(2024, 3, 6) << 2;
        QTest::newRow("a week, daily") << at(2024, 3, 5, 9) << at(2024, 3, 11, 23)
                                       << QDate(2024, 3, 5) << QDate(2024, 3, 12) << 8;
        QTest::newRow("eight days, weekly from Monday")
            << at(2024, 3, 5, 9) << at(2024, 3, 12, 9) << QDate(2024, 3, 4) << QDate(2024, 3, 18)
            << 3;
        QTest::newRow("half a year, four-weekly") << at(2024, 1, 10, 9) << at(2024, 6, 20, 9)
                                                  << QDate(2024, 1, 8) << QDate(2024, 6, 24) << 7;
    }
    void timeScaleTicksFallOnDays() {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, ticks);
        const rules::TimeScale scale = rules::timeScaleOf(first, last);
        QCOMPARE(scale.min, QDateTime(from, QTime(0, 0)));
        QCOMPARE(scale.max, QDateTime(to, QTime(0, 0)));
        QCOMPARE(scale.tickCount, ticks);
        QCOMPARE(from.daysTo(to) % (ticks - 1), 0);  // every tick on a midnight
        QVERIFY(scale.format.contains(QStringLiteral("yyyy")));
    }
};

QTEST_APPLESS_MAIN(TestGradeProgress)
#include "test_grade_progress.moc"
