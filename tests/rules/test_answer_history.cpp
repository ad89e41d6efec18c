// SPDX-License-Identifier: GPL-3.0-or-later
// Each country's answers, read from grade records as the game writes them: full tries, retries
// of their mistakes, retries whose questions the log cannot tell, records without a readable
// date or dated ahead, and records of other learners, regions and quiz types.

#include <QtTest>

#include "rules/answer_history.h"
#include "rules/grade_progress.h"
#include "rules/grade_record.h"
#include "rules/grade_record_reader.h"

namespace {

// Day 0 of every shorthand. Records given the same day carry the same instant, down to the second,
// so only their order in the log tells them apart.
const QDateTime kDay0(QDate(2024, 3, 5), QTime(9, 5, 7));
// Day 30 is the present: a record of day 31 is dated ahead, one of day 5 is not.
const QDateTime kNow = kDay0.addDays(30);

// The expected histories list the countries in this order, and the review rows rely on it too: of
// two countries equally overdue, the one earlier in this table is asked first.
const QVector<rules::CountryRow> kCountries = {
    {1, QStringLiteral("日本国"), QStringLiteral("日本"), QStringLiteral("東京"), QString()},
    {2, QStringLiteral("中華人民共和国"), QStringLiteral("中国"), QStringLiteral("北京"),
     QString()},
    {3, QStringLiteral("大韓民国"), QStringLiteral("韓国"), QStringLiteral("ソウル"), QString()},
};

// One record of a row: "<day> full|retry|review <total> [mistake,...]", optionally with a learner,
// region or quiz type other than the chosen ones ("learner=", "region=", "type="), or
// "undated", whose date is in a form no desktop writes.
QString recordText(const QString& shorthand) {
    // The first three words are read without a check, so a shorthand must have at least three.
    const QStringList words = shorthand.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    rules::GradeInputs in;
    in.userName = QStringLiteral("太郎");
    in.regionName = QStringLiteral("アジア");
    in.quizTypeName = QStringLiteral("首都当て問題");
    in.when = kDay0.addDays(words[0].toInt());
    in.review = words[1] == QLatin1String("review");
    // A review sets both flags, a retry only retryOnly, and "full" neither of them.
    in.retryOnly = in.review || words[1] == QLatin1String("retry");
    in.gradedTotal = words[2].toInt();
    bool undated = false;
    for (const QString& w : words.mid(3)) {
        // The prefixes are tried first because a word that matches none of them is taken as a list
        // of mistakes: "中国:北京,韓国:ソウル" gives two, each with its colon turned into a tab.
        if (w.startsWith(QLatin1String("learner=")))
            in.userName = w.mid(8);
        else if (w.startsWith(QLatin1String("region=")))
            in.regionName = w.mid(7);
        else if (w.startsWith(QLatin1String("type=")))
            in.quizTypeName = w.mid(5);
        else if (w == QLatin1String("undated"))
            undated = true;
        else
            for (const QString& m : w.split(QLatin1Char(',')))
                in.mistakes << QString(m).replace(QLatin1Char(':'), QLatin1Char('\t'));
    }
    QString text = rules::gradeRecord(in);
    // The date is swapped in the finished text, so this works only while gradeRecord spells it as
    // yyyy/MM/dd. With another spelling nothing would be replaced and the record would stay dated.
    if (undated)
        text.replace(in.when.toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("5.3.24年"));
    return text;
}

// The history as "<id>: <day><+|-> ..." per country, joined by " | ".
QString historyText(const QVector<rules::CountryHistory>& history) {
    QStringList countries;
    for (const rules::CountryHistory& h : history) {
        // A country without answers stays in the text as its bare number and colon, for example
        // "2:", since join puts spaces only between parts.
        QStringList answers{QString::number(h.countryId) + QLatin1Char(':')};
        // daysTo counts calendar days, so the time of day does not change the number: an answer at
        // 9:05:07 on 6 March gives 1.
        for (const rules::Answer& a : h.answers)
            answers << QString::number(kDay0.daysTo(QDateTime::fromMSecsSinceEpoch(a.at))) +
                           (a.right ? QLatin1Char('+') : QLatin1Char('-'));
        countries << answers.join(QLatin1Char(' '));
    }
    return countries.join(QStringLiteral(" | "));
}

}  // namespace

class TestAnswerHistory : public QObject {
    Q_OBJECT

  private slots:
    // Each row pairs the log's records, in the order they are written, with the text historyText
    // must give. In "2: 0- 1+" country 2 was answered wrong on day 0 and right on day 1.
    void historyFromRecords_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("history");
        QTest::newRow("nothing asked") << QStringList{} << "1: | 2: | 3:";
        QTest::newRow("a full try asks every country")
            << QStringList{"0 full 3 中国:北京"} << "1: 0+ | 2: 0- | 3: 0+";
        // 中華民国 is no name in kCountries, so only the capital 北京 can lead to country 2. 大韓民国 is the
        // detailed name of country 3.
        QTest::newRow("a mistake found by its capital or by the detailed name")
            << QStringList{"0 full 3 中華民国:北京,大韓民国:ソウル"} << "1: 0+ | 2: 0- | 3: 0-";
        QTest::newRow("a mistake that names no country leaves the others right")
            << QStringList{"0 full 3 ナウル:ヤレン"} << "1: 0+ | 2: 0+ | 3: 0+";
        // Day 0 misses 2 and 3, so the retry of two questions asks those. It misses 3 again, which
        // makes 2 right and leaves 3 as the single question of day 2.
        QTest::newRow("a retry asks the mistakes of the try before it")
            << QStringList{"0 full 3 中国:北京,韓国:ソウル", "1 retry 2 韓国:ソウル", "2 retry 1"}
            << "1: 0+ | 2: 0- 1+ | 3: 0- 1- 2+";
        // Three questions cannot be the one mistake of day 0, so 日本 is marked wrong and no country
        // is marked right.
        QTest::newRow("a retry of other countries: only its mistakes are known")
            << QStringList{"0 full 3 中国:北京", "1 retry 3 日本:東京"}
            << "1: 0+ 1- | 2: 0- | 3: 0+";
        // The number of questions fits the one mistake before it, but 韓国 is not that mistake. A
        // fitting count alone must not give 中国 a right answer.
        QTest::newRow("a retry with a mistake the try before did not make")
            << QStringList{"0 full 3 中国:北京", "1 retry 1 韓国:ソウル"}
            << "1: 0+ | 2: 0- | 3: 0+ 1-";
        QTest::newRow("a retry with no try before it")
            << QStringList{"1 retry 2 韓国:ソウル"} << "1: | 2: | 3: 1-";
        QTest::newRow("an undated try is left out but tells its retry what it asks")
            << QStringList{"0 full 3 中国:北京 undated", "1 retry 1"} << "1: | 2: 1+ | 3:";
        QTest::newRow("a try dated after now is left out")
            << QStringList{"0 full 3", "31 full 3 日本:東京"} << "1: 0+ | 2: 0+ | 3: 0+";
        QTest::newRow("other learners, regions and quiz types are not this history")
            << QStringList{"0 full 3 learner=花子", "1 full 3 region=中東",
                           "2 full 3 type=国名当て問題", "3 full 3 日本:東京"}
            << "1: 3- | 2: 3+ | 3: 3+";
        // The other quiz type's record lies between the two in the log, so records must be
        // filtered before a retry is matched with the try before it.
        QTest::newRow("another quiz type's try does not come between a try and its retry")
            << QStringList{"0 full 3 中国:北京", "0 full 3 type=国名当て問題", "1 retry 1"}
            << "1: 0+ | 2: 0- 1+ | 3: 0+";
        // A review asks the countries due by the end of its day, most overdue first, as many as
        // it has questions. A day after a full try all three are due; the one missed (due a
        // minute after the try) before the two right (due ten minutes after, in the table's
        // order).
        QTest::newRow("a review asks the most overdue first")
            << QStringList{"0 full 3 韓国:ソウル", "1 review 2"} << "1: 0+ 1+ | 2: 0+ | 3: 0- 1+";
        // Country 2 was missed and comes first, then 1 ahead of 3 by table order. Two questions
        // therefore ask 2 and 1, and 3 gets no answer on day 1.
        QTest::newRow("a review's mistake among the countries it asked")
            << QStringList{"0 full 3 中国:北京", "1 review 2 日本:東京"}
            << "1: 0+ 1- | 2: 0- 1+ | 3: 0+";
        // The single question of day 2 goes to country 2, missed the day before. Countries 1 and
        // 3, right twice by then, get no answer.
        QTest::newRow("a country not yet due is not reviewed")
            << QStringList{"0 full 3", "1 full 3 中国:北京", "2 review 1"}
            << "1: 0+ 1+ | 2: 0+ 1- 2+ | 3: 0+ 1+";
        QTest::newRow("a review of more countries than were due: only its mistakes")
            << QStringList{"0 full 3", "1 review 5 日本:東京"} << "1: 0+ 1- | 2: 0+ | 3: 0+";
        // One question would have gone to country 2, the one missed. A mistake on 3 contradicts
        // that, so 2 is not marked right.
        QTest::newRow("a review with a mistake it cannot have asked: only its mistakes")
            << QStringList{"0 full 3 中国:北京", "1 review 1 韓国:ソウル"}
            << "1: 0+ | 2: 0- | 3: 0+ 1-";
        // The review asks 2 and 1 and misses 1, which the retry then asks. Both records have the
        // same instant, so "1- 1+" holds only if equal times keep the order of the log.
        QTest::newRow("the retry of a review asks the review's mistakes")
            << QStringList{"0 full 3 中国:北京", "1 review 2 日本:東京", "1 retry 1"}
            << "1: 0+ 1- 1+ | 2: 0- 1+ | 3: 0+";
        QTest::newRow("a review with nothing before it: only its mistakes")
            << QStringList{"1 review 2 日本:東京"} << "1: 1- | 2: | 3:";
        QTest::newRow("an undated review is left out")
            << QStringList{"0 full 3", "1 review 3 undated"} << "1: 0+ | 2: 0+ | 3: 0+";
        // On day 3 only the answers of day 2 count, so the missed country 3 is asked. The right
        // answer of day 5 stands earlier in the log but lies later in time.
        QTest::newRow("a review after a clock set back counts only the answers before it")
            << QStringList{"5 full 3", "2 full 3 韓国:ソウル", "3 review 1"}
            << "1: 2+ 5+ | 2: 2+ 5+ | 3: 2- 3+ 5+";
        QTest::newRow("another learner's review is not this history")
            << QStringList{"0 full 3", "1 review 3 learner=花子"} << "1: 0+ | 2: 0+ | 3: 0+";
        QTest::newRow("a clock set back: answers in order of time")
            << QStringList{"5 full 3", "2 full 3 韓国:ソウル"} << "1: 2+ 5+ | 2: 2+ 5+ | 3: 2- 5+";
    }
    // The records pass through the game's own writer and reader before answerHistory sees them, so
    // a row also fails when those two disagree about the format.
    void historyFromRecords() {
        QFETCH(QStringList, records);
        QString log;
        for (const QString& shorthand : records) log += recordText(shorthand);
        const rules::GradeLogReading reading = rules::readGradeRecords(log);
        // Every shorthand must come back as one record, the undated one included. A dropped record
        // would change which try a retry is matched with.
        QCOMPARE(reading.records.size(), records.size());
        // The learner, region and quiz type are the defaults of recordText, so a record belongs to
        // this history unless its shorthand names another.
        const auto history = rules::answerHistory(
            reading.records,
            {QStringLiteral("太郎"), QStringLiteral("アジア"), QStringLiteral("首都当て問題")},
            kCountries, kNow);
        QTEST(historyText(history), "history");
    }
};

QTEST_GUILESS_MAIN(TestAnswerHistory)
#include "test_answer_history.moc"
