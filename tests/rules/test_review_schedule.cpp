// SPDX-License-Identifier: GPL-3.0-or-later
// From answers to what is due: counts and the share right over the last five answers, the
// countries due now in order of how long they have been due, at most twenty, and when the
// next one falls due; recall for countries never asked and asked. The scheduler's numbers
// themselves are checked against ts-fsrs by tools/fsrs-check.

#include <QtTest>

#include "rules/review_schedule.h"

using rules::Answer;
using rules::CountryHistory;
using rules::CountrySchedule;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 5, 7), Qt::UTC);

qint64 daysAgo(double days) {
    return kNow.toMSecsSinceEpoch() - qint64(days * 24 * 3600 * 1000);
}

// A country asked once, whose card falls due `dueInMinutes` from now (negative: overdue).
CountrySchedule dueIn(int id, qint64 dueInMinutes) {
    CountrySchedule s;
    s.countryId = id;
    s.timesRight = 1;
    s.card.state = rules::CardState::Review;
    s.card.reps = 1;
    s.card.due = kNow.toMSecsSinceEpoch() + dueInMinutes * 60 * 1000;
    return s;
}

}  // namespace

class TestReviewSchedule : public QObject {
    Q_OBJECT

  private slots:
    void countsAndShareOfTheLastFive() {
        const QString answers = QStringLiteral("++--+++");
        CountryHistory h{7, {}};
        for (int i = 0; i < answers.size(); ++i)
            h.answers << Answer{daysAgo(40 - 5 * i), answers[i] == QLatin1Char('+')};
        const auto schedule = rules::scheduleOf({h, CountryHistory{8, {}}});
        QCOMPARE(schedule.size(), 2);
        const CountrySchedule& s = schedule[0];
        QCOMPARE(s.countryId, 7);
        QCOMPARE(s.timesRight, 5);
        QCOMPARE(s.timesWrong, 2);
        QVERIFY(s.lastRight);
        QCOMPARE(s.shareRightLastFive, 0.6);  // - - + + +
        QCOMPARE(s.card.reps, 7);
        QCOMPARE(s.card.lapses, 1);  // the second wrong answer came while relearning
        QVERIFY(!schedule[1].asked());
        QCOMPARE(schedule[1].card.state, rules::CardState::New);
    }

    // Fewer than five answers: the share is over those there are.
    void shareOfFewerThanFive() {
        const auto schedule =
            rules::scheduleOf({CountryHistory{1, {{daysAgo(3), false}, {daysAgo(1), true}}}});
        QCOMPARE(schedule[0].shareRightLastFive, 0.5);
        QVERIFY(schedule[0].lastRight);
    }

    void dueNow_data() {
        QTest::addColumn<QList<qint64>>("dueInMinutes");  // of countries 1, 2, ...
        QTest::addColumn<int>("most");
        QTest::addColumn<QList<int>>("due");
        QTest::addColumn<int>("dueCount");
        QTest::addColumn<qint64>("nextDueInMinutes");  // -1: nothing falls due later
        QTest::newRow("most overdue first, due exactly now included")
            << QList<qint64>{-10, 5, -3000, 0, 60} << 20 << QList<int>{3, 1, 4} << 3 << qint64(5);
        QTest::newRow("equal due times in the table's order")
            << QList<qint64>{-5, -5, -5} << 20 << QList<int>{1, 2, 3} << 3 << qint64(-1);
        QTest::newRow("nothing due: when the next one is")
            << QList<qint64>{90, 30, 2000} << 20 << QList<int>{} << 0 << qint64(30);
    }
    void dueNow() {
        QFETCH(QList<qint64>, dueInMinutes);
        QFETCH(int, most);
        QVector<CountrySchedule> schedule;
        for (int i = 0; i < dueInMinutes.size(); ++i) schedule << dueIn(i + 1, dueInMinutes[i]);
        const rules::DueReviews due = rules::dueReviews(schedule, kNow, most);
        QTEST(due.countryIds, "due");
        QTEST(due.dueCount, "dueCount");
        QFETCH(qint64, nextDueInMinutes);
        QCOMPARE(due.nextDue.has_value(), nextDueInMinutes >= 0);
        if (due.nextDue) QCOMPARE(kNow.secsTo(*due.nextDue) / 60, nextDueInMinutes);
    }

    // Twenty at most, however many are due; a country never asked is never due.
    void atMostTwentyAndNeverAskedIsNotDue() {
        QVector<CountrySchedule> schedule;
        for (int id = 1; id <= 25; ++id) schedule << dueIn(id, -id);
        CountrySchedule never;
        never.countryId = 99;
        schedule << never;  // a new card, due at the epoch
        const rules::DueReviews due = rules::dueReviews(schedule, kNow);
        QCOMPARE(due.countryIds.size(), 20);
        QCOMPARE(due.countryIds.front(), 25);
        QCOMPARE(due.dueCount, 25);
        QVERIFY(!due.countryIds.contains(99));
    }

    // Answered once right a day ago: the card left its learning steps due in 10 minutes and is
    // now due; recall falls as time passes; nothing for a country never asked.
    void recallAndDueFromAnswers() {
        const auto schedule = rules::scheduleOf(
            {CountryHistory{1, {{daysAgo(20), true}, {daysAgo(20) + 10 * 60 * 1000, true}}},
             CountryHistory{2, {{daysAgo(1), true}}}, CountryHistory{3, {}}});
        QCOMPARE(schedule[1].card.state, rules::CardState::Learning);
        QCOMPARE(schedule[1].card.due, daysAgo(1) + 10 * 60 * 1000);
        QCOMPARE(rules::dueReviews(schedule, kNow).countryIds, (QList<int>{1, 2}));

        const std::optional<double> now = rules::recallNow(schedule[0], kNow);
        const std::optional<double> later = rules::recallNow(schedule[0], kNow.addDays(30));
        QVERIFY(now && later);
        QVERIFY2(*now > *later && *later > 0 && *now < 1, qPrintable(QString::number(*now)));
        QVERIFY(!rules::recallNow(schedule[2], kNow));
    }
};

QTEST_GUILESS_MAIN(TestReviewSchedule)
#include "test_review_schedule.moc"
