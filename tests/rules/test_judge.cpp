// SPDX-License-Identifier: GPL-3.0-or-later
// Judging without widgets: exact comparison, which field answers which quiz type, and what a
// wrong answer shows and records.

#include <QtTest>

#include "rules/judge.h"

using quiz::QuizType;

Q_DECLARE_METATYPE(QuizType)

class TestJudge : public QObject {
    Q_OBJECT

  private slots:
    void answers_data() {
        QTest::addColumn<QuizType>("type");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("missText");
        const auto capital = QuizType::Capital;
        const auto name = QuizType::CountryName;
        const auto flag = QuizType::FlagWithoutMap;
        QTest::newRow("capital") << capital << false << "東京" << true << "東京"
                                 << "日本\t東京";
        QTest::newRow("second capital") << capital << false << "トウキョウ" << true << "東京"
                                        << "日本\t東京";
        QTest::newRow("wrong capital, full name in the record")
            << capital << true << "大阪" << false << "東京"
            << "日本国\t東京";
        QTest::newRow("short name") << name << false << "日本" << true << "日本"
                                    << "日本";
        QTest::newRow("full name asked, short typed") << name << true << "日本" << false << "日本国"
                                                      << "日本国";
        QTest::newRow("flag quiz judges the name") << flag << true << "日本国" << true << "日本国"
                                                   << "日本国";
        QTest::newRow("a capital is no name") << name << false << "東京" << false << "日本"
                                              << "日本";
        QTest::newRow("trailing space is a character")
            << name << false << "日本 " << false << "日本"
            << "日本";
        QTest::newRow("ideographic space is a character")
            << capital << false << "東京　" << false << "東京"
            << "日本\t東京";
        QTest::newRow("full-width letters are other letters")
            << name << false << "ＵＳＡ" << false << "日本"
            << "日本";
    }
    void answers() {
        QFETCH(QuizType, type);
        QFETCH(bool, detailed);
        QFETCH(QString, typed);
        const quiz::Question japan{QStringLiteral("日本国"), QStringLiteral("日本"),
                                   QStringLiteral("東京"), QStringLiteral("トウキョウ")};
        const quiz::Judgement j = quiz::judge(type, japan, detailed, typed);
        QTEST(j.right, "right");
        QTEST(j.correctAnswer, "correct");
        QTEST(j.missText, "missText");
    }

    // An empty second capital must not turn an empty answer into a right one.
    void emptyFieldsAcceptNothing() {
        const quiz::Question q{QStringLiteral("ナウル共和国"), QStringLiteral("ナウル"),
                               QStringLiteral("ヤレン"), QString()};
        QVERIFY(!quiz::judge(QuizType::Capital, q, false, QString()).right);
        QVERIFY(quiz::judge(QuizType::Capital, q, false, QStringLiteral("ヤレン")).right);
        const quiz::Question nameless{QString(), QString(), QString(), QString()};
        QVERIFY(!quiz::judge(QuizType::CountryName, nameless, false, QString()).right);
    }

    void traitsOfTheFourTypes() {
        QCOMPARE(quiz::traits(QuizType::FlagWithMap).caption,
                 QStringLiteral("国旗当て問題  (地図表示)"));
        QCOMPARE(quiz::traits(QuizType::FlagWithoutMap).name,
                 QStringLiteral("国旗当て問題(map無し)"));
        QVERIFY(!quiz::traits(QuizType::FlagWithoutMap).showMap);
        QVERIFY(!quiz::traits(QuizType::CountryName).showsFlag);
        QuizType t;
        QVERIFY(!quiz::quizTypeOf(-1, &t));
        QVERIFY(!quiz::quizTypeOf(4, &t));
        QVERIFY(quiz::quizTypeOf(2, &t) && t == QuizType::FlagWithoutMap);
    }
};

QTEST_APPLESS_MAIN(TestJudge)
#include "test_judge.moc"
