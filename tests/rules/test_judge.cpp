// SPDX-License-Identifier: GPL-3.0-or-later
// Judging without widgets: exact comparison, which field answers which quiz type, what a wrong
// answer shows and records, and the slips of typing that 入力のゆれを許す forgives.

#include <QtTest>

#include "rules/judge.h"
#include "rules/point_judging.h"

using rules::QuizType;

// Lets the enum be a column type for addColumn and QFETCH, which handle cells through Qt's meta
// types. The macro has to stand outside any namespace or class, ahead of the first use.
Q_DECLARE_METATYPE(QuizType)

class TestJudge : public QObject {
    Q_OBJECT

  private slots:
    // Cells are streamed in the order in which the columns are added, and their types must match.
    // Plain literals fit the QString columns because QTest converts them from UTF-8.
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
        // The record text is filled in for a right answer too, so a caller has to look at right
        // before it records anything.
        QTest::newRow("capital") << capital << false << "東京" << true << "東京"
                                 << "日本\t東京";
        // The second capital is accepted, but the answer shown and recorded stays the first one,
        // 東京.
        QTest::newRow("second capital") << capital << false << "トウキョウ" << true << "東京"
                                        << "日本\t東京";
        // The detailed flag reaches a capital question only through the record: 日本 becomes 日本国,
        // and the capital stays the same.
        QTest::newRow("wrong capital, full name in the record")
            << capital << true << "大阪" << false << "東京"
            << "日本国\t東京";
        QTest::newRow("short name") << name << false << "日本" << true << "日本"
                                    << "日本";
        // Under the detailed flag the full name is the one accepted. The short name, right in the
        // row above, is now a mistake.
        QTest::newRow("full name asked, short typed") << name << true << "日本" << false << "日本国"
                                                      << "日本国";
        QTest::newRow("flag quiz judges the name") << flag << true << "日本国" << true << "日本国"
                                                   << "日本国";
        QTest::newRow("a capital is no name") << name << false << "東京" << false << "日本"
                                              << "日本";
        // The call in answers() leaves out the last argument of judge, and this row and the next
        // show that leaving it out means exact comparison.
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
    // Run once for each row of answers_data. QTEST compares a value with the cell of the named
    // column, so those three columns need no QFETCH.
    void answers() {
        QFETCH(QuizType, type);
        QFETCH(bool, detailed);
        QFETCH(QString, typed);
        // The order is full name, short name, capital, second capital, then the list of further
        // accepted forms. The first four are all strings, so a swapped pair would still compile.
        const rules::Question japan{QStringLiteral("日本国"),
                                    QStringLiteral("日本"),
                                    QStringLiteral("東京"),
                                    QStringLiteral("トウキョウ"),
                                    {}};
        const rules::Judgement j = rules::judge(type, japan, detailed, typed);
        QTEST(j.right, "right");
        QTEST(j.correctAnswer, "correct");
        QTEST(j.missText, "missText");
    }

    // 入力のゆれを許す: each answer judged with the choice off (exact; slipOnly says the hint is
    // due) and on (folded). What is no slip of typing stays wrong either way.
    void slipsOfTyping_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        // One flag serves both runs: with the choice off it is the expected slipOnly, with it on
        // the expected right.
        QTest::addColumn<bool>("rightWhenForgiven");
        // Converts explicitly from UTF-8, so this source has to stay in that encoding for the rows
        // to mean what they show.
        const auto row = [](const char* name, const char* expected, const char* typed, bool on) {
            QTest::newRow(name) << QString::fromUtf8(expected) << QString::fromUtf8(typed) << on;
        };
        row("trailing ASCII space", "ロシア", "ロシア ", true);
        row("leading ASCII space", "ロシア", " ロシア", true);
        row("trailing ideographic space", "ロシア", "ロシア　", true);
        row("leading ideographic spaces", "ロシア", "　　ロシア", true);
        row("spaces of both kinds at both ends", "ロシア", " 　ロシア　 ", true);
        // In half-width text the voiced mark is a character of its own, so folding has to join
        // pairs: the seven characters typed become the six of タジキスタン.
        row("half-width katakana with voiced mark", "タジキスタン", "ﾀｼﾞｷｽﾀﾝ", true);
        row("half-width ﾀﾞ is ダ", "ダッカ", "ﾀﾞｯｶ", true);
        row("half-width semi-voiced mark", "パリ", "ﾊﾟﾘ", true);
        // The half-width dot ･ becomes ・ and matches. Leaving the dot out, or typing a full stop
        // for it, is refused further down.
        row("half-width long mark and dot", "ボスニア・ヘルツェゴビナ", "ﾎﾞｽﾆｱ･ﾍﾙﾂｪｺﾞﾋﾞﾅ", true);
        row("full-width letters and dots", "ワシントンD.C.", "ワシントンＤ．Ｃ．", true);
        // Here the stored name is the full-width one. Folding only what was typed would leave
        // ABC12 against ＡＢＣ１２ and fail.
        row("expected side folds too", "ＡＢＣ１２", "ABC12", true);
        row("full-width digits", "10月", "１０月", true);
        row("half-width digits against full-width", "１０月", "10月", true);
        // Spaces are dropped at the ends only. One inside the name survives the folding and makes
        // the answer wrong.
        row("inner space is no slip", "グアテマラシティ", "グアテマラ シティ", false);
        row("ヴ is not ブ", "ヴァチカン", "バチカン", false);
        // The half-width mark in ｼﾞ is joined to its letter, but this full-width ゛ is not, so ウ゛
        // stays two characters and differs from ヴ.
        row("ウ with a voiced mark apart is not ヴ", "ヴァチカン", "ウ゛ァチカン", false);
        row("ー is not a hyphen", "ニジェール", "ニジェ-ル", false);
        row("ー is not a full-width hyphen", "ニジェール", "ニジェ－ル", false);
        row("・ is not left out", "ボスニア・ヘルツェゴビナ", "ボスニアヘルツェゴビナ", false);
        row("・ is not a full stop", "ボスニア・ヘルツェゴビナ", "ボスニア.ヘルツェゴビナ", false);
        // The two signs look alike but are different code points, and the folding does not bring
        // them together.
        row("〜 is not a full-width tilde", "A〜B", "A～B", false);
        row("hiragana is not katakana", "ロシア", "ろしあ", false);
        row("case is not folded", "USA", "usa", false);
        row("romaji is no name", "ロシア", "roshia", false);
        // Once the spaces at the ends are gone nothing is left, and an empty answer is neither
        // right nor a slip, so the hint must not appear.
        row("spaces alone are no answer", "ロシア", "　 ", false);
    }
    void slipsOfTyping() {
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(bool, rightWhenForgiven);
        // The name fills both the full and the short field, so the detailed flag could not change
        // the result. The capital fields stay empty, since only the name is judged.
        const rules::Question q{expected, expected, QString(), QString(), {}};
        const rules::Judgement off = rules::judge(QuizType::CountryName, q, false, typed, false);
        // No row holds an exact match, so with the choice off every typed text has to be wrong,
        // the forgivable ones included.
        QVERIFY(!off.right);
        QCOMPARE(off.slipOnly, rightWhenForgiven);
        const rules::Judgement on = rules::judge(QuizType::CountryName, q, false, typed, true);
        QCOMPARE(on.right, rightWhenForgiven);
        // The hint belongs to the exact mode alone. With forgiving on, a slip is already right and
        // any other error is a plain mistake.
        QVERIFY(!on.slipOnly);
        // What is shown and recorded does not change with the choice.
        QCOMPARE(on.correctAnswer, off.correctAnswer);
        QCOMPARE(off.missText, expected);
        QCOMPARE(on.missText, expected);
    }

    // Capitals: both fields and the further forms fold alike; an exact answer never asks for
    // the hint; the record keeps 首都.
    void capitalsAndTheirFurtherForms() {
        // Three spellings are accepted: the capital, the second capital, and a further form that
        // differs from the first only by a space before D.C.
        const rules::Question usa{QStringLiteral("アメリカ合衆国"),
                                  QStringLiteral("アメリカ"),
                                  QStringLiteral("ワシントンD.C."),
                                  QStringLiteral("ワシントン"),
                                  {QStringLiteral("ワシントン D.C.")}};
        const auto judged = [&](const char* typed, bool forgive) {
            return rules::judge(QuizType::Capital, usa, false, QString::fromUtf8(typed), forgive);
        };
        QVERIFY(judged("ワシントン D.C.", false).right);
        // An exact hit on a further form counts as fully right, so it must not be reported as a
        // slip as well.
        QVERIFY(!judged("ワシントン D.C.", false).slipOnly);
        QVERIFY(judged("ﾜｼﾝﾄﾝ", true).right);
        QVERIFY(judged("ﾜｼﾝﾄﾝ", false).slipOnly);
        // The last space is dropped, the letters and dots fold, and the ideographic space inside
        // becomes an ordinary one. The result is ワシントン D.C., the further form. Without that entry
        // the inner space would make it wrong.
        QVERIFY(judged("ワシントン　Ｄ．Ｃ．　", true).right);
        // Leaving out the dots changes the characters themselves, which no folding makes good.
        QVERIFY(!judged("ワシントンDC", true).right);
        QCOMPARE(judged("ワシントンDC", false).missText,
                 QStringLiteral("アメリカ\tワシントンD.C."));
        // The typed text folds to the second capital, yet the answer shown is still the first.
        QCOMPARE(judged("ﾜｼﾝﾄﾝ", false).correctAnswer, QStringLiteral("ワシントンD.C."));
    }

    // An empty second capital must not turn an empty answer into a right one.
    void emptyFieldsAcceptNothing() {
        const rules::Question q{QStringLiteral("ナウル共和国"),
                                QStringLiteral("ナウル"),
                                QStringLiteral("ヤレン"),
                                QString(),
                                {}};
        // The typed text and the second capital are both empty and so equal as strings. A plain
        // comparison would accept this, so an empty answer has to be refused separately.
        QVERIFY(!rules::judge(QuizType::Capital, q, false, QString()).right);
        QVERIFY(rules::judge(QuizType::Capital, q, false, QStringLiteral("ヤレン")).right);
        // The same holds for names: with each field empty there is no answer that an empty text
        // could match.
        const rules::Question nameless{QString(), QString(), QString(), QString(), {}};
        QVERIFY(!rules::judge(QuizType::CountryName, nameless, false, QString()).right);
    }

    void traitsOfTheTypes() {
        // caption and name are separate texts. The caption used here, with its two spaces, is the
        // one that stands in the grade record.
        QCOMPARE(rules::traits(QuizType::FlagWithMap).caption,
                 QStringLiteral("国旗当て問題  (地図表示)"));
        QCOMPARE(rules::traits(QuizType::FlagWithoutMap).name,
                 QStringLiteral("国旗当て問題(map無し)"));
        QVERIFY(!rules::traits(QuizType::FlagWithoutMap).showMap);
        QVERIFY(!rules::traits(QuizType::CountryName).showsFlag);
        // Left unset, because quizTypeOf fills it only on success. The checks below read it after
        // && and so only when the call has returned true.
        QuizType t;
        QVERIFY(!rules::quizTypeOf(-1, &t));
        QVERIFY(!rules::quizTypeOf(5, &t));
        QVERIFY(rules::quizTypeOf(2, &t) && t == QuizType::FlagWithoutMap);
        // 位置当て問題 is answered on the map: no flag, no name above, no word list.
        QVERIFY(rules::quizTypeOf(4, &t) && t == QuizType::Pointing);
        const rules::QuizTypeTraits& pointing = rules::traits(QuizType::Pointing);
        QCOMPARE(pointing.name, QStringLiteral("位置当て問題"));
        QVERIFY(pointing.showMap && !pointing.showsFlag && !pointing.showsDestinationName);
        QVERIFY(pointing.answered == rules::Answered::Place && !pointing.offersSuffixes);
    }

    // A click of 位置当て問題: what it found, under 詳細表記 or not, against country 5 asked.
    void judgingAClick_data() {
        // Ground and outcome travel as int, which spares both enums a meta type declaration. The
        // test casts them back and forth.
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("country");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("correction");
        QTest::addColumn<QString>("missText");
        const int sea = int(rules::Ground::Sea), grey = int(rules::Ground::OtherLand),
                  land = int(rules::Ground::Country);
        // A click that hits no country carries country 0. It gives a notice only: no correction,
        // and nothing for the record.
        QTest::newRow("sea") << sea << 0 << false << int(rules::PointOutcome::Sea)
                             << QStringLiteral("そこは海です") << QString() << QString();
        QTest::newRow("grey land")
            << grey << 0 << false << int(rules::PointOutcome::OtherLand)
            << QStringLiteral("そこは出題国ではありません") << QString() << QString();
        QTest::newRow("right") << land << 5 << false << int(rules::PointOutcome::Right) << QString()
                               << QString() << QString();
        // Country 7 was clicked and 5 asked. The correction names the clicked country first and
        // the asked one second, while the record takes the asked one alone.
        QTest::newRow("wrong") << land << 7 << false << int(rules::PointOutcome::Wrong) << QString()
                               << QStringLiteral("そこはタンザニアです。ケニアはここです。")
                               << QStringLiteral("ケニア");
        // 詳細表記 changes both names in the correction and the one in the record, so none of the
        // three may stay short.
        QTest::newRow("wrong, 詳細表記")
            << land << 7 << true << int(rules::PointOutcome::Wrong) << QString()
            << QStringLiteral("そこはタンザニア連合共和国です。ケニア共和国はここです。")
            << QStringLiteral("ケニア共和国");
    }
    void judgingAClick() {
        QFETCH(int, ground);
        QFETCH(int, country);
        QFETCH(bool, detailed);
        const rules::Question kenya{QStringLiteral("ケニア共和国"),
                                    QStringLiteral("ケニア"),
                                    QStringLiteral("ナイロビ"),
                                    QString(),
                                    {}};
        // judgePointing is handed the clicked name ready made, so the caller must pick the full or
        // short form to agree with the detailed flag. The sea, grey and right rows pass it too,
        // and it must not show in their texts.
        const QString clickedName =
            detailed ? QStringLiteral("タンザニア連合共和国") : QStringLiteral("タンザニア");
        const rules::PointJudgement j = rules::judgePointing(
            kenya, 5, {static_cast<rules::Ground>(ground), country}, clickedName, detailed);
        QTEST(int(j.outcome), "outcome");
        QTEST(j.notice, "notice");
        QTEST(j.correction, "correction");
        QTEST(j.missText, "missText");
        // Only a click on a country, right or wrong, counts as an answer. Sea and grey land do not
        // count.
        QCOMPARE(j.counts(), country != 0);
        // The mistake reads as the same country's wrong typed name would.
        if (j.outcome == rules::PointOutcome::Wrong)
            QCOMPARE(
                j.missText,
                rules::judge(QuizType::CountryName, kenya, detailed, QStringLiteral("x")).missText);
        QCOMPARE(rules::pointingQuestion(kenya, detailed),
                 detailed ? QStringLiteral("「ケニア共和国」はどこ？")
                          : QStringLiteral("「ケニア」はどこ？"));
    }
};

// Runs the slots without creating an application object, which is enough because nothing here
// opens a window or needs an event loop. The .moc include after it is needed since the Q_OBJECT
// class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestJudge)
#include "test_judge.moc"
