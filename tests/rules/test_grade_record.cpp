// SPDX-License-Identifier: GPL-3.0-or-later
// The grade record text, byte for byte, in its four cases, and records following each other in
// the log.

#include <QtTest>

#include "rules/grade_record.h"

using rules::GradeInputs;

namespace {

// The pad is a count written out in each expected text. It depends on the closing phrase and not
// on the digits: 48 before both 間違い 2/23 and 間違い 1/3, 45 before both 2問 and 20問 リトライ正解, 49 before
// 16問 全問正解.
QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}
// Closes a record, with no line break after it.
const QString kStars(45, QLatin1Char('*'));

// A fresh copy for each test to alter. The total, the mistakes and the two flags retryOnly and
// review are left as GradeInputs sets them, so the faultless cases rest on those defaults being an
// empty list and false flags.
GradeInputs asiaCapitals() {
    GradeInputs in;
    in.userName = QStringLiteral("太郎");
    in.regionName = QStringLiteral("アジア");
    in.quizTypeName = QStringLiteral("首都当て問題");
    // Month, day, hour, minute and second all have one digit, which shows the padding: 2024/03/07
    // gets its zeros, and 9:05:07 gets them for minutes and seconds but not for the hour.
    in.when = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 7));
    return in;
}

}  // namespace

// Expected texts are put together from literals and not from the rules themselves, so a changed
// space or break in gradeRecord shows up here. The yes-or-no rules are asked with the same inputs
// as the text.
class TestGradeRecord : public QObject {
    Q_OBJECT

  private slots:
    void fullTryWithTwoCapitalMistakes() {
        GradeInputs in = asiaCapitals();
        in.gradedTotal = 23;
        in.mistakes = {QStringLiteral("日本\t東京"), QStringLiteral("中国\t北京")};
        // A mistake is written with a break before and after it, and the summary brings a break of
        // its own, so a blank line follows each of the two mistakes. The $$$$$ after the caption
        // marks a full try; retries have none.
        const QString expected =
            QStringLiteral("\n太郎\t2024/03/07\t9:05:07") +
            QStringLiteral("\n\tアジア  首都当て問題  $$$$$") + QStringLiteral("\n日本\t東京\n") +
            QStringLiteral("\n中国\t北京\n") + QStringLiteral("\n") + spaces(48) +
            QStringLiteral("間違い  2/23") + QStringLiteral("\n") + kStars;
        QCOMPARE(rules::gradeRecord(in), expected);
        QVERIFY(!rules::isPerfectFullTry(in));
        QVERIFY(rules::offersRetryOfMistakes(in));
    }

    void faultlessFullTryOfSixteen() {
        GradeInputs in = asiaCapitals();
        in.regionName = QStringLiteral("中東");
        in.quizTypeName = QStringLiteral("国名当て問題");
        // An evening hour shows the 24-hour clock: 21:05:07, with no sign of morning or afternoon.
        in.when = QDateTime(QDate(2024, 12, 25), QTime(21, 5, 7));
        in.gradedTotal = 16;
        // With no mistakes the summary line follows the caption directly, with no blank line
        // between, and gives the total alone instead of a fraction.
        const QString expected = QStringLiteral("\n太郎\t2024/12/25\t21:05:07") +
                                 QStringLiteral("\n\t中東  国名当て問題  $$$$$") +
                                 QStringLiteral("\n") + spaces(49) +
                                 QStringLiteral("16問 全問正解") + QStringLiteral("\n") + kStars;
        QCOMPARE(rules::gradeRecord(in), expected);
        QVERIFY(rules::isPerfectFullTry(in));
        QVERIFY(!rules::offersRetryOfMistakes(in));
    }

    void retryOfThreeWithOneMistake() {
        GradeInputs in = asiaCapitals();
        // This caption has two spaces and brackets of its own. They must come through unchanged,
        // with リトライ joined to the closing bracket without a space.
        in.quizTypeName = QStringLiteral("国旗当て問題  (地図表示)");
        // Just after midnight the hour is a single 0, while minutes and seconds keep two digits:
        // 0:00:09.
        in.when = QDateTime(QDate(2024, 3, 7), QTime(0, 0, 9));
        in.retryOnly = true;
        in.gradedTotal = 3;
        in.mistakes = {QStringLiteral("タイ")};
        const QString expected = QStringLiteral("\n太郎\t2024/03/07\t0:00:09") +
                                 QStringLiteral("\n\tアジア  国旗当て問題  (地図表示)リトライ") +
                                 QStringLiteral("\nタイ\n") + QStringLiteral("\n") + spaces(48) +
                                 QStringLiteral("間違い  1/3") + QStringLiteral("\n") + kStars;
        QCOMPARE(rules::gradeRecord(in), expected);
        QVERIFY(!rules::isPerfectFullTry(in));
        // A retry that still has mistakes offers another one, so the offer depends on the mistakes
        // and not on the kind of try.
        QVERIFY(rules::offersRetryOfMistakes(in));
    }

    void faultlessRetry() {
        GradeInputs in = asiaCapitals();
        in.retryOnly = true;
        in.gradedTotal = 2;
        const QString expected = QStringLiteral("\n太郎\t2024/03/07\t9:05:07") +
                                 QStringLiteral("\n\tアジア  首都当て問題リトライ") +
                                 QStringLiteral("\n") + spaces(45) +
                                 QStringLiteral("2問 リトライ正解") + QStringLiteral("\n") + kStars;
        QCOMPARE(rules::gradeRecord(in), expected);
        QVERIFY(!rules::isPerfectFullTry(in));  // no region-passed screen after a retry
        QVERIFY(!rules::offersRetryOfMistakes(in));
    }

    // 今日の復習 is written as a retry under its own caption; review alone is enough to make it
    // one, so that no review ever reads as a full try or earns the certificate.
    void faultlessReview() {
        GradeInputs in = asiaCapitals();
        // retryOnly is left alone on purpose: the flag set here must change the caption ending to
        // 復習, while the summary keeps the retry wording リトライ正解.
        in.review = true;
        in.gradedTotal = 20;
        const QString expected =
            QStringLiteral("\n太郎\t2024/03/07\t9:05:07") +
            QStringLiteral("\n\tアジア  首都当て問題復習") + QStringLiteral("\n") + spaces(45) +
            QStringLiteral("20問 リトライ正解") + QStringLiteral("\n") + kStars;
        QCOMPARE(rules::gradeRecord(in), expected);
        QVERIFY(!rules::isPerfectFullTry(in));
    }

    // Each record starts with its own break, so the second begins on the line after the
    // asterisks of the first.
    void twoGradingsInARowAppendToTheLog() {
        GradeInputs first = asiaCapitals();
        first.gradedTotal = 4;
        first.mistakes = {QStringLiteral("日本\t東京")};
        GradeInputs second = asiaCapitals();
        second.retryOnly = true;
        second.gradedTotal = 1;
        // addSecs returns a new value and leaves its object as it was, hence the assignment.
        // 9:05:07 becomes 9:06:07, which tells the two headings apart.
        second.when = second.when.addSecs(60);

        const QString log = rules::gradeRecord(first) + rules::gradeRecord(second);
        const QStringList lines = log.split(QLatin1Char('\n'));
        // The first record has six breaks: heading, caption, two around the mistake, summary,
        // asterisks. The second has four, having no mistake. Ten breaks cut the log into 11
        // pieces. A failed QCOMPARE leaves the function, so the indexes below are reached only
        // when they exist.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QString());
        QCOMPARE(lines[6], kStars);
        QCOMPARE(lines[7], QStringLiteral("太郎\t2024/03/07\t9:06:07"));
        QCOMPARE(lines[8], QStringLiteral("\tアジア  首都当て問題リトライ"));
        QCOMPARE(lines[9], spaces(45) + QStringLiteral("1問 リトライ正解"));
        QCOMPARE(lines[10], kStars);
        // A break at the end would join the one that opens the next record and leave a blank line
        // between them.
        QVERIFY(!log.endsWith(QLatin1Char('\n')));
    }
};

QTEST_APPLESS_MAIN(TestGradeRecord)
#include "test_grade_record.moc"
