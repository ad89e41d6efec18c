// SPDX-License-Identifier: GPL-3.0-or-later
// Grade records read back out of the log's text: each kind the writer produces, field for
// field; records in a row; records as an older program left them; what is not a record.

#include <QScopeGuard>
#include <QtTest>
#include <ctime>

#include "rules/grade_record.h"
#include "rules/grade_record_reader.h"
#include "rules/rtf_reader.h"
#include "rules/rtf_writer.h"

using rules::GradeInputs;
using rules::ReadRecord;

namespace {

const QString kStars(45, QLatin1Char('*'));

GradeInputs inputs(const QString& user, const QString& region, const QString& type, bool retry,
                   int total, const QStringList& mistakes, const QDateTime& when,
                   bool review = false) {
    GradeInputs in;
    in.review = review;
    in.userName = user;
    in.regionName = region;
    in.quizTypeName = type;
    in.retryOnly = retry;
    in.gradedTotal = total;
    in.mistakes = mistakes;
    in.when = when;
    return in;
}

const QDateTime kMorning(QDate(2024, 3, 5), QTime(9, 5, 7));
const QDateTime kEvening(QDate(2024, 12, 25), QTime(21, 5, 7));

const GradeInputs kCapitals =
    inputs(QStringLiteral("太郎"), QStringLiteral("アジア"), QStringLiteral("首都当て問題"), false,
           23, {QStringLiteral("日本\t東京"), QStringLiteral("中国\t北京")}, kMorning);
const GradeInputs kFaultless = inputs(QStringLiteral("花子"), QStringLiteral("中東"),
                                      QStringLiteral("国名当て問題"), false, 16, {}, kEvening);
const GradeInputs kRetryMissed = inputs(QStringLiteral("太郎"), QStringLiteral("大洋州"),
                                        QStringLiteral("国旗当て問題(map有り)"), true, 3,
                                        {QStringLiteral("フィジー")}, kEvening);
const GradeInputs kRetryRight =
    inputs(QStringLiteral("太郎"), QStringLiteral("NIS"), QStringLiteral("国旗当て問題(map無し)"),
           true, 2, {}, kMorning);
// 今日の復習 is written as a retry under its own caption.
const GradeInputs kReviewMissed =
    inputs(QStringLiteral("太郎"), QStringLiteral("アジア"), QStringLiteral("国名当て問題"), true,
           20, {QStringLiteral("ブータン"), QStringLiteral("ネパール")}, kMorning, true);
const GradeInputs kReviewRight =
    inputs(QStringLiteral("花子"), QStringLiteral("アフリカ"), QStringLiteral("首都当て問題"), true,
           7, {}, kEvening, true);

// The kind of record: a full try, a mistakes-only retry or 今日の復習 (a retry of its own).
QString kindOf(bool retryOnly, bool review) {
    if (!review) return retryOnly ? QStringLiteral("retry") : QStringLiteral("full");
    return retryOnly ? QStringLiteral("review") : QStringLiteral("review that is no retry");
}

// One record as a line of its fields, so that a table row states what it must read as.
QString fields(const QString& user, const QString& date, const QString& time, const QString& region,
               const QString& type, const QString& kind, int total, const QStringList& mistakes,
               bool parsedTime = true) {
    return QStringList{user,
                       date,
                       time,
                       parsedTime ? QStringLiteral("when") : QStringLiteral("no time"),
                       region,
                       type,
                       kind,
                       QString::number(total),
                       mistakes.join(QLatin1Char('|'))}
        .join(QStringLiteral(" / "));
}

QString fieldsOf(const GradeInputs& in) {
    return fields(in.userName, in.when.toString(QStringLiteral("yyyy/MM/dd")),
                  in.when.toString(QStringLiteral("H:mm:ss")), in.regionName, in.quizTypeName,
                  kindOf(in.retryOnly, in.review), in.gradedTotal, in.mistakes);
}

QString fieldsOf(const ReadRecord& r) {
    return fields(r.userName, r.dateText, r.timeText, r.regionName, r.quizTypeName,
                  kindOf(r.retryOnly, r.review), r.gradedTotal, r.mistakes, r.when.isValid());
}

QString record(const GradeInputs& in) {
    return rules::gradeRecord(in);
}

}  // namespace

class TestGradeRecordReader : public QObject {
    Q_OBJECT

  private slots:
    void readsTheLog_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("passedOver");

        QTest::newRow("full try with capital mistakes")
            << record(kCapitals) << QStringList{fieldsOf(kCapitals)} << 0;
        QTest::newRow("faultless full try")
            << record(kFaultless) << QStringList{fieldsOf(kFaultless)} << 0;
        QTest::newRow("retry with a mistake")
            << record(kRetryMissed) << QStringList{fieldsOf(kRetryMissed)} << 0;
        QTest::newRow("faultless retry")
            << record(kRetryRight) << QStringList{fieldsOf(kRetryRight)} << 0;
        QTest::newRow("review with mistakes")
            << record(kReviewMissed) << QStringList{fieldsOf(kReviewMissed)} << 0;
        QTest::newRow("faultless review")
            << record(kReviewRight) << QStringList{fieldsOf(kReviewRight)} << 0;
        QTest::newRow("a review between a try and its retry")
            << record(kCapitals) + record(kReviewRight) + record(kRetryMissed)
            << QStringList{fieldsOf(kCapitals), fieldsOf(kReviewRight), fieldsOf(kRetryMissed)}
            << 0;
        QTest::newRow("two records in a row")
            << record(kCapitals) + record(kRetryMissed)
            << QStringList{fieldsOf(kCapitals), fieldsOf(kRetryMissed)} << 0;
        QTest::newRow("empty log") << QString() << QStringList() << 0;

        // A Windows editor's line breaks, a leading zero in the hour and another short date.
        QString old = QStringLiteral(
                          "\r\n次郎\t04/03/05\t09:05:07\r\n\tヨーロッパ  国名当て問題  $$$$$"
                          "\r\nドイツ\r\n\r\n") +
                      QString(48, QLatin1Char(' ')) + QStringLiteral("間違い  1/46\r\n") + kStars;
        QTest::newRow("older program's line breaks and date")
            << old
            << QStringList{fields(QStringLiteral("次郎"), QStringLiteral("04/03/05"),
                                  QStringLiteral("09:05:07"), QStringLiteral("ヨーロッパ"),
                                  QStringLiteral("国名当て問題"), QStringLiteral("full"), 46,
                                  {QStringLiteral("ドイツ")})}
            << 0;
        QTest::newRow("a date in no known form")
            << QStringLiteral("\n次郎\t令和6年3月5日\t9:05:07\n\tNIS  国名当て問題  $$$$$\n") +
                   QString(49, QLatin1Char(' ')) + QStringLiteral("12問 全問正解\n") + kStars
            << QStringList{fields(QStringLiteral("次郎"), QStringLiteral("令和6年3月5日"),
                                  QStringLiteral("9:05:07"), QStringLiteral("NIS"),
                                  QStringLiteral("国名当て問題"), QStringLiteral("full"), 12, {},
                                  false)}
            << 0;

        // Cut after its first mistake (the program stopped, an editor cut it): the record that
        // follows is read whole, the cut one's lines are passed over.
        const QString whole = record(kCapitals);
        const QString cut = whole.left(whole.indexOf(QStringLiteral("中国")));
        QTest::newRow("a record cut in the middle")
            << cut + record(kFaultless) << QStringList{fieldsOf(kFaultless)} << 3;
        QTest::newRow("cut at the end of the log")
            << record(kFaultless) + cut << QStringList{fieldsOf(kFaultless)} << 3;
        QTest::newRow("foreign text between records")
            << QStringLiteral("成績のメモ\n\n来週はアフリカ\t頑張る\n") + record(kCapitals) +
                   QStringLiteral("\n\n— 印刷: 2024年3月 —\n") + record(kRetryRight)
            << QStringList{fieldsOf(kCapitals), fieldsOf(kRetryRight)} << 3;

        // Mistake texts that look like the lines that end a record do not end it.
        const GradeInputs lookalike =
            inputs(QStringLiteral("太郎"), QStringLiteral("アフリカ"),
                   QStringLiteral("国名当て問題"), false, 5,
                   {QString(48, QLatin1Char(' ')) + QStringLiteral("間違い  1/5"), kStars,
                    QString(), QStringLiteral("5問 全問正解")},
                   kMorning);
        QTest::newRow("mistakes that look like the record's end")
            << record(lookalike) << QStringList{fieldsOf(lookalike)} << 0;
    }
    void readsTheLog() {
        QFETCH(QString, log);
        QFETCH(QStringList, expected);
        QFETCH(int, passedOver);
        const rules::GradeLogReading reading = rules::readGradeRecords(log);
        QStringList read;
        for (const ReadRecord& r : reading.records) {
            read << fieldsOf(r);
            if (r.review) QVERIFY(!r.faultlessFullTry());  // no certificate for a review
        }
        QCOMPARE(read, expected);
        QCOMPARE(reading.linesPassedOver, passedOver);
    }

    // The records' times are local: on a day of a change of clocks and on the days around
    // it, each is read as the instant it was, in a zone with summer time.
    void localTimesAcrossChangesOfClocks_data() {
        // The wall time as a date and time: a local QDateTime made here, before the zone is
        // set, would be another instant there.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("utc");
        const auto utc = [](int month, int day, int h, int m) {
            return QDateTime(QDate(2024, month, day), QTime(h, m), Qt::UTC);
        };
        const auto local = [](int month, int day, int h, int m) {
            return std::make_pair(QDate(2024, month, day), QTime(h, m));
        };
        QTest::newRow("winter") << local(3, 30, 12, 0).first << local(3, 30, 12, 0).second
                                << utc(3, 30, 11, 0);
        QTest::newRow("before the change to summer time")
            << local(3, 31, 1, 30).first << local(3, 31, 1, 30).second << utc(3, 31, 0, 30);
        QTest::newRow("after the change to summer time")
            << local(3, 31, 3, 30).first << local(3, 31, 3, 30).second << utc(3, 31, 1, 30);
        QTest::newRow("summer") << local(7, 1, 12, 0).first << local(7, 1, 12, 0).second
                                << utc(7, 1, 10, 0);
        QTest::newRow("after the change back")
            << local(10, 27, 3, 30).first << local(10, 27, 3, 30).second << utc(10, 27, 2, 30);
    }
    void localTimesAcrossChangesOfClocks() {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QDateTime, utc);
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // A local time is the zone's while it is looked at: the zone goes back at the end.
        const auto restore = qScopeGuard([&] {
            if (zone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zone);
            tzset();
        });
        const QDateTime local(date, time);
        // Made in the zone, as the game writes it; read with the other records of the table's
        // days before it, so that each day's offset has been seen once already.
        QString log;
        for (const QDateTime& at :
             {QDateTime(QDate(2024, 3, 30), QTime(9, 0)),
              QDateTime(QDate(2024, 3, 31), QTime(9, 0)), QDateTime(QDate(2024, 7, 1), QTime(9, 0)),
              QDateTime(QDate(2024, 10, 27), QTime(9, 0)), local}) {
            GradeInputs in = kFaultless;
            in.when = at;
            log += record(in);
        }
        const rules::GradeLogReading reading = rules::readGradeRecords(log);
        QCOMPARE(reading.records.size(), 5);
        const QDateTime read = reading.records.last().when;
        QCOMPARE(read.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
        QCOMPARE(read.date(), date);
        QCOMPARE(read.time(), time);
    }

    // The log is RTF: a name with tabs and braces and a backslash goes through the writer's
    // escapes and back, and the moment of the try is read as it was written.
    void nameWithTabsAndBracesThroughTheRtfLog() {
        GradeInputs in = kCapitals;
        in.userName = QStringLiteral("{太郎}\t\\par\t2組");
        const QString text = rules::readRtf(rules::writeRtf(record(in) + record(kFaultless))).text;
        const rules::GradeLogReading reading = rules::readGradeRecords(text);
        QCOMPARE(reading.records.size(), 2);
        QCOMPARE(fieldsOf(reading.records[0]), fieldsOf(in));
        QCOMPARE(reading.records[0].when, kMorning);
        QCOMPARE(reading.records[1].when, kEvening);
        QVERIFY(reading.records[1].faultlessFullTry());
        QVERIFY(!reading.records[0].faultlessFullTry());
    }

    // As a Japanese desktop's rich-text control saved a log: Shift-JIS bytes, \par lines.
    void shiftJisLogOfAnEditor() {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
            "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n"
            "\\viewkind4\\uc1\\pard\\lang1041\\f0\\fs18\\par\r\n"
            "\\'91\\'be\\'98\\'59\\tab 2004/03/05\\tab 9:05:07\\par\r\n"
            "\\tab \\'83\\'41\\'83\\'57\\'83\\'41  \\'8d\\'91\\'96\\'bc\\'93\\'96\\'82\\'c4"
            "\\'96\\'e2\\'91\\'e8  $$$$$\\par\r\n"
            "\\'93\\'fa\\'96\\'7b\\par\r\n\\par\r\n"
            "                                                \\'8a\\'d4\\'88\\'e1\\'82\\'a2"
            "  1/4\\par\r\n*********************************************\\par\r\n}\r\n";
        const rules::GradeLogReading reading = rules::readGradeRecords(rules::readRtf(rtf).text);
        QStringList read;
        for (const ReadRecord& r : reading.records) read << fieldsOf(r);
        QCOMPARE(read, QStringList{fields(QStringLiteral("太郎"), QStringLiteral("2004/03/05"),
                                          QStringLiteral("9:05:07"), QStringLiteral("アジア"),
                                          QStringLiteral("国名当て問題"), QStringLiteral("full"), 4,
                                          {QStringLiteral("日本")})});
        QCOMPARE(reading.records[0].when, QDateTime(QDate(2004, 3, 5), QTime(9, 5, 7)));
    }
};

QTEST_APPLESS_MAIN(TestGradeRecordReader)
#include "test_grade_record_reader.moc"
