// SPDX-License-Identifier: GPL-3.0-or-later
// A try played in the main window on the test world: set-up, question order, exact judging,
// the mistakes, the counters, the cues and the options menu.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/frm_world_main.h"
#include "core/platform.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/recorders.h"
#include "support/test_world.h"

using testing_world::Country;
using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

namespace {

// Stands as the full name of イギリス in longestNameIsShownSmallerOnce, where it is both the expected
// answer and the text that makes the answer label shrink. At 21 characters it is far longer than
// the other names of that test.
const QString kLongName = QStringLiteral("グレートブリテン及び北アイルランド連合王国");

// What the learner saw while a box was open.
struct SeenBox {
    // Text and title come from the message request; the answer is read from the main window's
    // label at the same moment, because that label is hidden again once the box has closed.
    QString text, title, answer;
    bool answerShown = false;
    // The label's font size in points. It is kept per box because the shrinking for a long name
    // lasts for one answer only and could not be seen afterwards.
    double answerPoints = 0;
};

}  // namespace

// Plays whole tries through the window's own controls and then compares three places that must
// agree: the panel's widgets, w->tryModel and the recordsets in rules::state(). Every test gets a
// fresh world from init(), may change its regions, then calls startWindow() and startTry(). Sounds
// and message boxes do not need ears or a user: seams records them as lists, and a test clears a
// list when only the cues of the next step matter.
class TestQuizTry : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // Owns the window and is built on *world, so it has to be destroyed before the world is.
    std::unique_ptr<MainWindowDriver> d;
    // Borrowed from the driver, like seams below. Both are set by startWindow() and must not be
    // used before it.
    app::frmWorldMain* w = nullptr;
    testing_seams::Seams* seams = nullptr;
    // One entry for each message box of the running test, in the order they opened. Qt Test uses
    // one object for all the tests, so init() empties the list.
    QList<SeenBox> seen;

    // Not part of init(), so that a test can first replace a region with setRegion() and have the
    // window start on the changed tables.
    void startWindow() {
        d = std::make_unique<MainWindowDriver>(*world);
        w = d->w.get();
        seams = d->seams;
        QVERIFY(w->isActiveWindow());
        // Runs while the box is open, the only time the answer label can be checked as the learner
        // sees it. A test that reads the label after answer() returns finds it hidden.
        seams->onMessage = [this](const ui::MessageRequest& r) {
            seen << SeenBox{
                r.text, r.title, testing_world::answerLabel(mainControls(w)->picAnswer)->text(),
                mainControls(w)->picAnswer->isVisible(),
                testing_world::answerLabel(mainControls(w)->picAnswer)->font().pointSizeF()};
        };
    }

    void startTry(int quizType, int region, bool random = false) {
        d->startTry(quizType, region, random);
    }
    void answer(const QString& text) { d->answer(text); }
    testing_world::QuizPanelControls panel() const { return d->panel(); }
    QString expectedName() const { return d->expectedName(); }

  private slots:
    // Also runs before each data row, not just once per test. The quiz state is global, so without
    // the reset the recordsets and settings of the previous test would reach into this one.
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        seen.clear();
    }
    void cleanup() {
        w = nullptr;
        d.reset();
        world.reset();
    }

    // Table order is 日本, 中国, モンゴル, イギリス. The try begins at the second record and comes to the
    // first at the end, so 日本 is asked as number four.
    void sequentialTryAsksTheFirstRecordLastAndCountsDown() {
        startWindow();
        startTry(3, 0);  // 国名当て問題, アジア: 日本, 中国, モンゴル, イギリス
        QCOMPARE(w->windowTitle(), QStringLiteral("アジア  国名当て問題"));
        QVERIFY(panel()->isVisible() && !mainControls(w)->Frame1->isVisible());
        QVERIFY(w->tryModel.active());
        QCOMPARE(panel()->lblLabels2->text(), QStringLiteral("簡単国名"));
        QVERIFY(!panel()->Label3->isVisible() && !panel()->picFlag->isVisible());
        QStringList asked, counts;
        for (int i = 0; i < 4; ++i) {
            // Counter and name are both read before the answer, since answering moves on to the
            // next question. The four readings are therefore 4, 3, 2, 1, and 終 appears only after
            // the last answer.
            counts << panel()->txtKaisuu->text();
            asked << expectedName();
            answer(expectedName());
        }
        QCOMPARE(asked, (QStringList{"中国", "モンゴル", "イギリス", "日本"}));
        QCOMPARE(counts, (QStringList{"4", "3", "2", "1"}));
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("終"));
        QVERIFY(!panel()->Label2->isVisible());
        QCOMPARE(panel()->Text1->text(),
                 QStringLiteral("終了です。Tabキーで「次の地域へ」ボタンへ移動"));
        // A widget has the focus only while its window is active. The second half keeps the check
        // from failing when another window of the desktop has taken over.
        QVERIFY(panel()->cmdTiikihenkou->hasFocus() || !w->isActiveWindow());
        // Four right answers; the faultless end stops the last one for the certificate's cue.
        QCOMPARE(seams->soundsOf("good2.WAV"), (QStringList{"play", "prev", "play", "prev", "play",
                                                            "prev", "play", "prev", "stop"}));
        QVERIFY(seams->messages.isEmpty());

        // An OK click after the end must not judge anything: one message comes and the counter
        // stays at 終. As there was no mistake, the text speaks of changing the region and not of a
        // retry; compare the end of mistakesAreCollectedInEveryQuizType.
        panel()->cmdOK->click();  // after the end: only the message
        QCOMPARE(seams->messages.size(), 1);
        QCOMPARE(seams->messages[0].text,
                 QStringLiteral("終了です。\n地域変更をクリックしてください！"));
        QCOMPARE(seams->messages[0].title, QStringLiteral("ちょっとちょっと！"));
        QCOMPARE(seams->messages[0].icon, ui::Icon::Exclamation);
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("終"));
    }

    void randomOrderKeepsTheFirstRecordLast() {
        startWindow();
        core::setRandomSource([] { return 0.3; });
        startTry(3, 1, true);  // 大洋州: two countries, one possible order
        QCOMPARE(w->windowTitle(), QStringLiteral("大洋州  国名当て問題"));
        // The title shows the region as 大洋州, but its table is called オセアニア. The two names must not
        // be mixed up when a query is built.
        QCOMPARE(rules::state().rsRegion->source(), QStringLiteral("オセアニア"));
        QCOMPARE(expectedName(), QStringLiteral("キリバス"));
        answer(QStringLiteral("キリバス"));
        QCOMPARE(expectedName(), QStringLiteral("オーストラリア"));

        // Five countries: every order is a permutation of the others, then the first.
        world->setRegion(6, TestWorld::numberedCountries(QStringLiteral("N"), 5));
        // A fixed seed feeds the shuffle the same numbers on every run, so a failure can be
        // repeated. The test still does not compare one particular order, only what must hold for
        // all of them.
        std::mt19937 generator(42);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        core::setRandomSource([&] { return uniform(generator); });
        startTry(3, 6, true);
        QStringList asked;
        for (int i = 0; i < 5; ++i) {
            asked << expectedName();
            // A wrong answer moves on to the next question just as a right one does, so the order
            // can be collected without knowing the names.
            answer(QStringLiteral("x"));
        }
        // Must be checked before the sort below, which throws the asked order away. The sorted
        // list then proves that no country was left out or asked twice.
        QCOMPARE(asked.last(), QStringLiteral("N1"));
        asked.sort();
        QCOMPARE(asked, (QStringList{"N1", "N2", "N3", "N4", "N5"}));
    }

    // Qt Test pairs this with judgingIsExact by the _data suffix and runs that test once per row.
    // The region there has two records and the first is asked last, so カナダ is the question in
    // every row.
    void judgingIsExact_data() {
        QTest::addColumn<int>("quizType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("name") << 3 << "カナダ" << true;
        QTest::newRow("half-width katakana") << 3 << "ｶﾅﾀﾞ" << false;
        QTest::newRow("trailing blank") << 3 << "カナダ " << false;
        QTest::newRow("full name under simple notation") << 3 << "カナダ国" << false;
        QTest::newRow("flag with map") << 1 << "カナダ" << true;
        QTest::newRow("flag without map") << 2 << "カナダ" << true;
        QTest::newRow("capital") << 0 << "オタワ" << true;
        // A country has two capital fields, and either is accepted as typed. Half-width letters
        // match neither, as nothing is converted or trimmed before the comparison.
        QTest::newRow("second capital") << 0 << "おたわ" << true;
        QTest::newRow("capital half-width") << 0 << "ｵﾀﾜ" << false;
        QTest::newRow("country for capital") << 0 << "カナダ" << false;
        // An empty box is judged like any other text and counts as a mistake.
        QTest::newRow("empty") << 0 << "" << false;
    }
    void judgingIsExact() {
        QFETCH(int, quizType);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        // The four fields are 国名, 国名2, 首都 and 首都2. Simple notation asks for the second, which is
        // why カナダ国 is wrong in the rows above.
        world->setRegion(0, {{"日本国", "日本", "東京", "とうきょう"},
                             {"カナダ国", "カナダ", "オタワ", "おたわ"}});
        startWindow();
        startTry(quizType, 0);
        seams->sounds.clear();
        answer(typed);
        // A mistake is kept twice, as a line in the try model and as a record in the mistakes
        // table. Both counts must move together.
        QCOMPARE(w->tryModel.mistakeCount(), right ? 0 : 1);
        QCOMPARE(rules::state().rsMistakes->recordCount(), right ? 0 : 1);
        QCOMPARE(panel()->txtMatigai->isVisible(), !right);
        const QStringList rightCue = right ? QStringList{"play", "prev"} : QStringList();
        QCOMPARE(seams->soundsOf("good2.WAV"), rightCue);
        if (right) {
            QVERIFY(seen.isEmpty());
            return;
        }
        // The correct answer is shown while the "Enter" box waits; for capitals always 首都.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("Enter"));
        QCOMPARE(seen[0].title, QStringLiteral("間違い"));
        QVERIFY(seen[0].answerShown);
        QCOMPARE(seen[0].answer,
                 (quizType == 0 ? QStringLiteral("オタワ") : QStringLiteral("カナダ")) +
                     QStringLiteral("　ですよ！"));
        QVERIFY(!mainControls(w)->picAnswer->isVisible());
        QCOMPARE(panel()->txtMatigai->text(), QStringLiteral("1"));
    }

    // The try model's line for a mistake is the country name alone, except in the capital quiz,
    // where a tab and the capital follow it.
    void mistakesAreCollectedInEveryQuizType_data() {
        QTest::addColumn<int>("quizType");
        QTest::addColumn<QString>("firstMistake");
        QTest::newRow("capital") << 0 << "中国\t北京";
        QTest::newRow("flag with map") << 1 << "中国";
        QTest::newRow("flag without map") << 2 << "中国";
        QTest::newRow("country name") << 3 << "中国";
    }
    void mistakesAreCollectedInEveryQuizType() {
        QFETCH(int, quizType);
        QFETCH(QString, firstMistake);
        startWindow();
        startTry(quizType, 0);
        answer(QStringLiteral("?"));  // 中国 wrong
        // A right answer between two wrong ones shows that only the wrong ones are collected: 中国
        // and イギリス stay, モンゴル does not.
        answer(quizType == 0 ? QStringLiteral("ウランバートル") : QStringLiteral("モンゴル"));
        answer(QStringLiteral("?"));  // イギリス wrong
        const rules::AppState& s = rules::state();
        QCOMPARE(w->tryModel.mistakeCount(), 2);
        QCOMPARE(w->tryModel.mistakes().at(0), firstMistake);
        // Taking the part before the tab lets one check serve all quiz types; a line without a tab
        // comes back whole.
        QCOMPARE(w->tryModel.mistakes().at(1).section(QLatin1Char('\t'), 0, 0),
                 QStringLiteral("イギリス"));
        auto& mistakes = *s.rsMistakes;
        QCOMPARE(mistakes.recordCount(), 2);
        mistakes.moveFirst();
        // The record keeps the ID of its region table. 中国 is the first mistake but has ID 2, so
        // the ID is not a position in the mistakes table.
        QCOMPARE(mistakes.field(QStringLiteral("ID")).toInt(), 2);
        QCOMPARE(mistakes.field(QStringLiteral("国名")).toString(),
                 QStringLiteral("中華人民共和国"));
        QCOMPARE(mistakes.field(QStringLiteral("首都2")).toString(), QStringLiteral("ペキン"));
        mistakes.moveNext();
        QCOMPARE(mistakes.field(QStringLiteral("国名2")).toString(), QStringLiteral("イギリス"));
        QCOMPARE(seams->soundsOf("dog.wav").count("play"), 2);
        // 日本 is answered wrongly too, so the try ends with mistakes and the end message offers the
        // retry as a second choice.
        answer(QStringLiteral("?"));  // the last question
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("終"));
        panel()->cmdOK->click();
        QCOMPARE(seams->messages.last().text,
                 QStringLiteral("終了です。\n地域変更かリトライをクリックしてください！"));
    }

    // A field of 10,000 characters does not fit the mistakes table; the message that says so
    // quotes only its start, so that the box and its OK button stay on the screen.
    void aMessageQuotesOnlyTheStartOfAHugeField() {
        const QString huge = QStringLiteral("京") + QString(9'999, QChar(u'都'));
        world->setRegion(0, {{"日本国", "日本", "東京", "とうきょう"},
                             {"中華人民共和国", "中国", huge, "ペキン"}});
        startWindow();
        startTry(0, 0);
        answer(QStringLiteral("?"));  // 中国 wrong: its capital goes into the mistakes table
        QVERIFY(!seams->messages.isEmpty());
        const QString text = seams->messages.last().text;
        // The message has to stay useful although it is cut: it names the field, quotes how the
        // value begins and marks the cut with an ellipsis. With the whole value it would be over
        // 10,000 characters long, far beyond the limit of 300.
        QVERIFY2(text.contains(QStringLiteral("首都")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("京都都")), qPrintable(text));
        QVERIFY2(text.size() < 300, qPrintable(QString::number(text.size())));
        QVERIFY(text.contains(QChar(u'…')));
    }

    void asteriskDoesNothingAtAll() {
        startWindow();
        startTry(0, 0);
        // Starting a try plays cues of its own. They are dropped here, so that the empty list
        // below speaks for the asterisk alone.
        seams->sounds.clear();
        const QString before = expectedName();
        answer(QStringLiteral("*"));
        QCOMPARE(panel()->Text1->text(), QStringLiteral("*"));
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("4"));
        QCOMPARE(expectedName(), before);
        QVERIFY(seams->sounds.isEmpty() && seams->messages.isEmpty());
        QCOMPARE(w->tryModel.mistakeCount(), 0);
        QCOMPARE(rules::state().rsMistakes->recordCount(), 0);
    }

    void longestNameIsShownSmallerOnce() {
        world->setRegion(3, {{"アルバニア共和国", "アルバニア", "ティラナ", "ティラナ"},
                             {kLongName, "イギリス", "ロンドン", "ロンドン"},
                             {"フランス共和国", "フランス", "パリ", "パリ"}});
        startWindow();
        // The notation has to be chosen before the try starts, because its menu is disabled while
        // one is running.
        w->menu.mnuSyousai->trigger();
        startTry(3, 3);
        QCOMPARE(panel()->lblLabels2->text(), QStringLiteral("詳細国名"));
        QCOMPARE(expectedName(), kLongName);
        answer(QStringLiteral("イギリス"));  // the short name is wrong under 詳細表記
        answer(QStringLiteral("?"));
        QCOMPARE(seen.size(), 2);
        // The same label serves every answer, so the smaller size has to be taken back: 8 points
        // for the long name, 12 for フランス共和国 right after it.
        QCOMPARE(seen[0].answerPoints, 8.0);
        QCOMPARE(seen[0].answer, kLongName + QStringLiteral("　ですよ！"));
        QCOMPARE(seen[1].answerPoints, 12.0);
        QCOMPARE(testing_world::answerLabel(mainControls(w)->picAnswer)->font().pointSizeF(), 12.0);
    }

    void noBarkWhenSilenced() {
        startWindow();
        startTry(3, 0);
        answer(QStringLiteral("?"));
        // The bark of the previous answer is rewound before judging, then the bark plays.
        QCOMPARE(seams->soundsOf("dog.wav"), (QStringList{"prev", "play", "prev"}));
        w->menu.mnubomnasi->trigger();  // also in the middle of a try
        QVERIFY(w->menu.mnubomnasi->isChecked() && !w->menu.mnubomari->isChecked());
        // Removes the bark of the first answer, which was given before silencing. Rewinding is
        // still allowed afterwards, so only "play" is looked for, and the cue for a right answer
        // must still sound.
        seams->sounds.clear();
        answer(QStringLiteral("?"));
        answer(expectedName());
        QVERIFY(!seams->soundsOf("dog.wav").contains("play"));
        QCOMPARE(seams->soundsOf("good2.WAV"), (QStringList{"play", "prev"}));
        QCOMPARE(w->tryModel.mistakeCount(),
                 2);  // everything else about the mistake is unchanged
    }

    void menusDuringATryAndTheSpeedItems() {
        startWindow();
        w->menu.mnuSyousai->trigger();
        startTry(2, 0);
        QVERIFY(!w->menu.mnuKunimei->menuAction()->isEnabled());
        QVERIFY(!w->menu.mnuHouhou->menuAction()->isEnabled());
        QVERIFY(!w->menu.mnuOption->menuAction()->isEnabled());  // no flight without the map
        QVERIFY(w->menu.mnubom->menuAction()->isEnabled());
        QVERIFY(w->menu.mnuSyousai->isChecked() && w->menu.mnuJunji->isChecked());  // marks stay
        panel()->cmdTiikihenkou->click();
        QVERIFY(w->menu.mnuKunimei->menuAction()->isEnabled());
        QVERIFY(w->menu.mnuOption->menuAction()->isEnabled());
        startTry(1, 0);
        QVERIFY(w->menu.mnuOption->menuAction()->isEnabled());

        // Started by hand, without a flight, to show that choosing a speed changes the interval
        // and leaves a running timer running.
        mainControls(w)->Timer1->start();
        // Intervals are in milliseconds. 中 stands here twice on purpose of the check: choosing the
        // item that is already marked must leave its mark on and not toggle it off.
        const struct {
            QAction* item;
            int interval;
        } speeds[] = {{w->menu.mnuFirst, 10},
                      {w->menu.mnuSlow, 80},
                      {w->menu.mnuMiddle, 50},
                      {w->menu.mnuMiddle, 50}};
        for (const auto& speed : speeds) {
            speed.item->trigger();
            QCOMPARE(mainControls(w)->Timer1->interval(), speed.interval);
            QVERIFY(mainControls(w)->Timer1->isActive());
            for (QAction* item : {w->menu.mnuFirst, w->menu.mnuMiddle, w->menu.mnuSlow})
                QCOMPARE(item->isChecked(), item == speed.item);
        }
    }

    void polityListAppendsToTheAnswer() {
        startWindow();
        startTry(3, 0);
        QVERIFY(panel()->Combo1->isVisible());
        panel()->Text1->setText(QStringLiteral("中華人民"));
        // Emits the signal that a learner's choice would send. Setting the index from code would
        // not emit activated, so the suffix would not be added to the text.
        panel()->Combo1->activated(1);  // 共和国
        QCOMPARE(panel()->Text1->text(), QStringLiteral("中華人民共和国"));
        startTry(0, 0);
        QVERIFY(!panel()->Combo1->isVisible());
    }

    void moreThanFiftyFourMistakesAreAllKept() {
        world->setRegion(4, TestWorld::numberedCountries(QStringLiteral("A"), 56));
        startWindow();
        startTry(2, 4);
        for (int i = 0; i < 56; ++i) answer(QStringLiteral("?"));
        QCOMPARE(w->tryModel.mistakeCount(), 56);
        QCOMPARE(rules::state().rsMistakes->recordCount(), 56);
        // The grade record of the try holds every mistake, in table order: A2..A56, A1.
        const QString log = rules::loadGradeLog(rules::gradeLogPath(world->path()));
        // The first record is asked last, but the blank line and the line breaks around A1 also
        // matter: they keep A10 to A19 from matching in its place.
        QVERIFY(log.contains(QStringLiteral("\nA56\n\nA1\n")));
        // With the multiline option ^ and $ match at every line, so this counts lines made of a
        // name alone, 56 for 56 mistakes.
        QCOMPARE(log.count(QRegularExpression(QStringLiteral("^A\\d+$"),
                                              QRegularExpression::MultilineOption)),
                 56);
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("終"));
    }

    // Both edges of the allowed size are covered: 1 and 60 countries can be played to the end, 0
    // and 61 are refused.
    void regionsThatCannotBeAskedAreRefused_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("askable");
        QTest::newRow("one") << 1 << true;
        QTest::newRow("sixty") << 60 << true;
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("sixty-one") << 61 << false;
    }
    void regionsThatCannotBeAskedAreRefused() {
        QFETCH(int, count);
        QFETCH(bool, askable);
        world->setRegion(5, TestWorld::numberedCountries(QStringLiteral("M"), count));
        startWindow();
        startTry(3, 5);
        if (askable) {
            QCOMPARE(panel()->txtKaisuu->text(), QString::number(count));
            for (int i = 0; i < count; ++i) answer(expectedName());
            QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("終"));
            QCOMPARE(w->tryModel.mistakeCount(), 0);
            return;
        }
        // A refusal gives one message that names the region, and it comes before the window
        // changes: set-up frame in front, plain title, no active try.
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY2(seams->messages[0].text.contains(QStringLiteral("アメリカ")),
                 qPrintable(seams->messages[0].text));
        QVERIFY(mainControls(w)->Frame1->isVisible() && !panel()->isVisible());
        QVERIFY(!w->tryModel.active());
        QCOMPARE(w->windowTitle(), QStringLiteral("テラヴィア"));
        startTry(3, 0);  // the set-up frame still starts another region
        QVERIFY(panel()->isVisible());
    }

    void modeChangeIsRefusedDuringATry() {
        startWindow();
        testing_world::setupControls(mainControls(w)->Frame1)
            ->Command1->click();  // no try: back to the mode panel
        QVERIFY(mainControls(w)->PicSentaku->isVisible());
        QVERIFY(!w->menu.mnuMode->isEnabled());
        QVERIFY(seams->messages.isEmpty());
        testing_world::modeControls(mainControls(w)->PicSentaku)->cmdSentakuok->click();
        startTry(3, 0);
        // trigger() does nothing on a disabled action, so the message also proves that the item is
        // enabled again during a try. The request is answered with the box and the quiz panel
        // stays.
        w->menu.mnuMode->trigger();
        QCOMPARE(seams->messages.size(), 1);
        QCOMPARE(seams->messages[0].text, QStringLiteral("問題トライ中はモード変更はできません。"));
        QCOMPARE(seams->messages[0].icon, ui::Icon::Exclamation);
        QVERIFY(panel()->isVisible() && !mainControls(w)->PicSentaku->isVisible());
    }

    void selectionAndStartCues() {
        startWindow();
        testing_world::setupControls(mainControls(w)->Frame1)->optWhich[0]->click();
        // Item views take the mouse on their viewport, so the click goes there, at the middle of
        // the third row. The same row is clicked again below, and its cue must sound again
        // although the selection does not change: one pair for the radio button and two for the
        // clicks.
        QTest::mouseClick(
            testing_world::setupControls(mainControls(w)->Frame1)->lstTiiki->viewport(),
            Qt::LeftButton, {},
            testing_world::setupControls(mainControls(w)->Frame1)
                ->lstTiiki
                ->visualItemRect(
                    testing_world::setupControls(mainControls(w)->Frame1)->lstTiiki->item(2))
                .center());
        QTest::mouseClick(
            testing_world::setupControls(mainControls(w)->Frame1)->lstTiiki->viewport(),
            Qt::LeftButton, {},
            testing_world::setupControls(mainControls(w)->Frame1)
                ->lstTiiki
                ->visualItemRect(
                    testing_world::setupControls(mainControls(w)->Frame1)->lstTiiki->item(2))
                .center());
        QCOMPARE(seams->soundsOf("dialog.WAV"),
                 (QStringList{"play", "prev", "play", "prev", "play", "prev"}));
        testing_world::setupControls(mainControls(w)->Frame1)->cmdFra1ok->click();
        QCOMPARE(seams->soundsOf("COMPLETE.WAV"), (QStringList{"play", "prev"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("中東  首都当て問題"));
        QVERIFY(panel()->Label3->isVisible() && panel()->picFlag->isVisible());
        QVERIFY(!panel()->picFlag->pixmap().isNull());  // the destination's flag
    }

    void nextRegionAndRetryStartAFreshTry() {
        startWindow();
        startTry(3, 6);  // NIS
        answer(QStringLiteral("?"));
        seams->sounds.clear();
        panel()->cmdNext->click();  // abandons the try: its mistakes are gone
        // NIS is region 6, the last of the list, so the next one wraps round to 0. From region 5
        // further down, the same button simply goes on to 6.
        QCOMPARE(mainControls(w)->Frame1->selectedRegion(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("アジア  国名当て問題"));
        QCOMPARE(rules::state().rsMistakes->recordCount(), 0);
        QCOMPARE(w->tryModel.mistakeCount(), 0);
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("4"));
        // Its own cue, the list's click and the try's start cue once more.
        QCOMPARE(seams->soundsOf("COMPLETE.WAV"), (QStringList{"play", "prev", "play", "prev"}));
        QCOMPARE(seams->soundsOf("dialog.WAV"), (QStringList{"play", "prev"}));
        startTry(3, 5);
        panel()->cmdNext->click();
        QCOMPARE(w->windowTitle(), QStringLiteral("NIS  国名当て問題"));

        answer(QStringLiteral("?"));
        answer(expectedName());
        // Two of the three questions are answered by now. The retry sets the counter back to 3 and
        // drops the mistake, so nothing of the broken-off try is left.
        panel()->imgRetry->click();  // the same region from its first question again
        QCOMPARE(w->windowTitle(), QStringLiteral("NIS  国名当て問題"));
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("3"));
        QCOMPARE(expectedName(), QStringLiteral("アルメニア"));
        QCOMPARE(rules::state().rsMistakes->recordCount(), 0);
        QVERIFY(w->tryModel.active());
    }

    void closingDuringATryAsksAndEnds() {
        startWindow();
        startTry(3, 0);
        answer(QStringLiteral("?"));
        // The answer is laid ready before close(), which asks at once. After No the try goes on
        // untouched, with one mistake and 3 of 4 questions left; after Yes the end of the program
        // is counted once.
        seams->answers = {ui::Answer::No};
        w->close();
        QVERIFY(w->isVisible() && panel()->isVisible());
        QCOMPARE(w->tryModel.mistakeCount(), 1);
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("3"));
        seams->answers = {ui::Answer::Yes};
        w->close();
        QCOMPARE(seams->programEnds, 1);
    }
};

// Supplies main() with the application object that widgets need. The moc include has to stay after
// the class, because Q_OBJECT is used in a .cpp file and its generated code needs the full
// definition.
QTEST_MAIN(TestQuizTry)
#include "test_quiz_try.moc"
