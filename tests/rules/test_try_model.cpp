// SPDX-License-Identifier: GPL-3.0-or-later
// The model of a try without widgets: the order it asks in, the count it shows, the one list of
// mistakes, and when it runs, is over and is left, through full tries and retries.

#include <QtTest>

#include "core/runtime_error.h"
#include "rules/try_model.h"

using rules::QuizType;
using rules::TryModel;

Q_DECLARE_METATYPE(QuizType)

namespace {

// 日本 with its two forms of the capital.
rules::Question japan() {
    rules::Question q;
    q.name = QStringLiteral("日本国");
    q.shortName = QStringLiteral("日本");
    q.capital = QStringLiteral("東京");
    q.capital2 = QStringLiteral("トウキョウ");
    return q;
}
const rules::Question kJapan = japan();

// A random source that steps through [0, 1) in sevenths: every offset is drawn in time, and
// the same order comes every time.
double fixedDraw() {
    static int step = 0;
    return double(step++ % 7) / 7.0;
}

// Answers every question of the try, right or wrong as given; returns the counts shown.
QList<int> answerAll(TryModel& t, const QList<bool>& right) {
    QList<int> shown{t.remaining()};
    for (const bool r : right) {
        const bool capital = t.kind().answered == rules::Answered::Capital;
        const QString rightAnswer = capital ? kJapan.capital : kJapan.shortName;
        t.judgeAnswer(kJapan, r ? rightAnswer : QStringLiteral("?"));
        if (!t.nextQuestion()) {
            t.end();
            break;
        }
        shown << t.remaining();
    }
    return shown;
}

}  // namespace

class TestTryModel : public QObject {
    Q_OBJECT

  private slots:
    // Sequential order asks from the second record and the first last; random order is the
    // generator's, and the options of the menu decide which.
    void orderFollowsTheOptions() {
        TryModel t;
        t.options.randomOrder = false;
        t.start(2, QuizType::CountryName, 4, fixedDraw);
        QList<int> offsets;
        do offsets << t.questionOffset();
        while (t.nextQuestion());
        QCOMPARE(offsets, (QList<int>{1, 2, 3, 0}));

        // The same draws give the same order, directly and through the model.
        int drawn = 0;
        const auto draws = [&drawn] { return double(6 - drawn++ % 7) / 7.0; };
        rules::QuestionOrder expected{};
        rules::randomOrder(expected, 4, draws);
        drawn = 0;
        t.options.randomOrder = true;
        t.start(2, QuizType::CountryName, 4, draws);
        QCOMPARE(t.order(), expected);
        QVERIFY(expected != (rules::QuestionOrder{0, 1, 2, 3, 0}));
        QCOMPARE(t.questionOffset(), int(expected[1]));
    }

    void aRegionThatCannotBeAskedIsRefused_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("more than the order holds") << rules::kMaxQuestions + 1;
    }
    void aRegionThatCannotBeAskedIsRefused() {
        QFETCH(int, count);
        TryModel t;
        QVERIFY_THROWS_EXCEPTION(core::RuntimeError,
                                 t.start(0, QuizType::Capital, count, fixedDraw));
        QVERIFY(!t.active());  // nothing started
    }

    // The count box, the mistakes and the state through a whole try and its retry.
    void aTryAndItsRetry() {
        TryModel t;
        QVERIFY(!t.active() && !t.running());
        t.start(1, QuizType::Capital, 3, fixedDraw);
        QVERIFY(t.running() && !t.isRetry());
        QCOMPARE(answerAll(t, {false, true, false}), (QList<int>{3, 2, 1}));
        QVERIFY(t.over() && t.active() && !t.running() && t.allAnswered());
        QCOMPARE(t.mistakes(), (QVector<QString>{"日本\t東京", "日本\t東京"}));
        QVERIFY(!t.nextQuestion());  // an answer after the last moves nothing
        QCOMPARE(t.remaining(), 0);

        t.retryMistakes(t.mistakeCount());
        QVERIFY(t.running() && t.isRetry() && t.mistakes().isEmpty());
        QCOMPARE(t.region(), 1);
        QCOMPARE(t.quizType(), QuizType::Capital);
        QCOMPARE(t.questionOffset(), 0);  // the retry table in its own order
        QCOMPARE(answerAll(t, {true, false}), (QList<int>{2, 1}));
        QCOMPARE(t.mistakeCount(), 1);
        t.leave();
        QVERIFY(!t.active() && !t.running());

        t.options.randomOrder = false;
        t.start(1, QuizType::Capital, 2, fixedDraw);  // a new try forgets the old one
        QVERIFY(t.running() && !t.isRetry() && t.mistakes().isEmpty());
    }

    // The options in force when the answer is judged decide the name asked for.
    void judgingUsesTheOptionsInForce_data() {
        QTest::addColumn<QuizType>("type");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mistake");  // empty: right
        QTest::newRow("short name") << QuizType::CountryName << false << "日本"
                                    << "";
        QTest::newRow("short name under 詳細表記") << QuizType::FlagWithMap << true << "日本"
                                                   << "日本国";
        QTest::newRow("second capital") << QuizType::Capital << true << "トウキョウ"
                                        << "";
        QTest::newRow("wrong capital") << QuizType::Capital << true << "大阪"
                                       << "日本国\t東京";
    }
    void judgingUsesTheOptionsInForce() {
        QFETCH(QuizType, type);
        QFETCH(bool, detailed);
        QFETCH(QString, typed);
        QFETCH(QString, mistake);
        TryModel t;
        t.start(0, type, 2, fixedDraw);
        t.options.detailedNames = detailed;
        QCOMPARE(t.judgeAnswer(kJapan, typed).right, mistake.isEmpty());
        QCOMPARE(t.mistakes(), mistake.isEmpty() ? QVector<QString>() : QVector<QString>{mistake});
    }

    // A try may make more mistakes than any fixed list holds: none is lost.
    void noMistakeIsLost() {
        TryModel t;
        t.options.randomOrder = false;
        t.start(0, QuizType::CountryName, rules::kMaxQuestions, fixedDraw);
        answerAll(t, QList<bool>(rules::kMaxQuestions, false));
        QCOMPARE(t.mistakeCount(), rules::kMaxQuestions);
    }

    void onlyAnAsteriskIsIgnored() {
        QVERIFY(TryModel::ignoresAnswer(QStringLiteral("*")));
        for (const char* typed : {"", "**", "＊", " *"})
            QVERIFY2(!TryModel::ignoresAnswer(QString::fromUtf8(typed)), typed);
    }
};

QTEST_GUILESS_MAIN(TestTryModel)
#include "test_try_model.moc"
