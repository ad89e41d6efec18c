// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the learner's keys and eyes meet it: Enter on a focused button, Tab, held
// keys, menu shortcuts in the answer box, the end text, the region list that keeps a region,
// the panels' colours and places, the suffix list, and regions refused before anything changes.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/test_world.h"
#include "ui/twips.h"

using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

class TestKeysAndPanels : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // Built on *world, so it is declared after it and destroyed before it.
    std::unique_ptr<MainWindowDriver> d;

    void start() { d = std::make_unique<MainWindowDriver>(*world); }
    app::frmWorldMain* w() const { return d->w.get(); }

    // The count is read once, before the first answer can change the panel. expectedName() is
    // asked again on each pass because the question moves on. Text that is no number gives 0 and
    // no answers.
    void finishTry() {
        const int count = d->panel()->txtKaisuu->text().toInt();
        for (int i = 0; i < count; ++i) d->answer(d->expectedName());
    }

    // Tab from the focused widget until the button has the focus, as the learner does.
    void tabTo(QWidget* button) {
        // Each Tab goes to whichever widget has the focus at that moment. The limit of 20 ends the
        // loop if the button can't be reached, and the check below then reports its object name.
        for (int i = 0; i < 20 && !button->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(button->hasFocus(), qPrintable(button->objectName()));
    }

  private slots:
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
    }
    void cleanup() {
        d.reset();
        world.reset();
    }

    void enterPressesTheButtonThatTabReached() {
        start();
        d->startTry(3, 6);  // NIS
        finishTry();
        tabTo(d->panel()->cmdNext);
        QTest::keyClick(d->panel()->cmdNext, Qt::Key_Return);
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  国名当て問題"));
        QVERIFY(d->seams->messageTexts().isEmpty());  // never "ちょっとちょっと！"

        testing_world::quizControls(mainControls(w())->Frame2)->cmdTiikihenkou->click();
        testing_world::setupControls(mainControls(w())->Frame1)->Command1->setFocus();
        QTest::keyClick(testing_world::setupControls(mainControls(w())->Frame1)->Command1,
                        Qt::Key_Return);
        QVERIFY(mainControls(w())->PicSentaku->isVisible());  // モード選択, not a new try
        QVERIFY(!w()->tryModel.active());
    }

    // Back on the set-up frame by 出題形式＆エリア変更, Enter starts the next try after every
    // quiz type, the flag quiz without map too.
    void enterConfirmsTheSetUpAfterEveryQuizType_data() {
        QTest::addColumn<int>("quizType");
        QTest::addColumn<QString>("caption");
        QTest::newRow("capital") << 0 << QStringLiteral("NIS  首都当て問題");
        QTest::newRow("flag with map") << 1 << QStringLiteral("NIS  国旗当て問題(map有り)");
        QTest::newRow("flag without map") << 2 << QStringLiteral("NIS  国旗当て問題(map無し)");
        QTest::newRow("country name") << 3 << QStringLiteral("NIS  国名当て問題");
    }
    void enterConfirmsTheSetUpAfterEveryQuizType() {
        QFETCH(int, quizType);
        QFETCH(QString, caption);
        start();
        d->startTry(quizType, 6);
        d->panel()->cmdTiikihenkou->click();
        QCOMPARE(w()->windowTitle(), QStringLiteral("テラヴィア"));
        testing_world::setupControls(mainControls(w())->Frame1)->lstTiiki->setFocus();
        QTest::keyClick(testing_world::setupControls(mainControls(w())->Frame1)->lstTiiki,
                        Qt::Key_Return);
        QCOMPARE(w()->windowTitle(), caption);
        QVERIFY(d->panel()->isVisible() && !mainControls(w())->Frame1->isVisible());
    }

    // The learner's path: one answer, a mouse click on 出題形式＆エリア変更, then Enter. The
    // clicked button keeps the focus while its panel hides; Enter must still start the try.
    void enterAfterClickingTheChangeButtonStartsTheTry() {
        start();
        d->startTry(0, 6);
        d->answer(QStringLiteral("?"));
        QApplication::setActiveWindow(w());
        QTest::mouseClick(d->panel()->cmdTiikihenkou, Qt::LeftButton);
        QVERIFY(mainControls(w())->Frame1->isVisible());
        const bool listHasFocus =
            testing_world::setupControls(mainControls(w())->Frame1)->lstTiiki->hasFocus();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : w(), Qt::Key_Return);
        QCOMPARE(w()->windowTitle(), QStringLiteral("NIS  首都当て問題"));
        QVERIFY(listHasFocus);  // the set-up frame in front gives its list the focus
    }

    void aHeldEnterJudgesOneAnswer() {
        start();
        d->startTry(3, 0);
        QLineEdit* box = d->panel()->Text1;
        box->setText(QStringLiteral("?"));
        QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QString(), false);
        for (int i = 0; i < 10; ++i)
            QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(box, false, Qt::Key_Return, Qt::NoModifier, QString(), false);
        QCOMPARE(d->panel()->txtKaisuu->text(), QStringLiteral("3"));
        QCOMPARE(w()->tryModel.mistakeCount(), 1);
    }

    void menuShortcutsWorkInTheAnswerBox() {
        start();
        // Select the other choice first, so that the check mark tested below shows the effect of
        // Ctrl+A and not the starting state.
        w()->menu.mnubomnasi->trigger();
        d->startTry(3, 0);
        QLineEdit* box = d->panel()->Text1;
        box->setText(QStringLiteral("日本"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(w()->menu.mnubomari->isChecked());  // 有り, not select-all
        QVERIFY(!box->hasSelectedText());
        // The spy must exist before the key press, as it records only signals sent after its
        // creation.
        QSignalSpy versions(w()->menu.mnuVer, &QAction::triggered);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(versions.size(), 1);  // バージョン情報, not paste
        QCOMPARE(box->text(), QStringLiteral("日本"));
    }

    void theEndTextShowsFromItsStart() {
        start();
        d->startTry(3, 1);
        finishTry();
        QCOMPARE(d->panel()->Text1->text(),
                 QStringLiteral("終了です。Tabキーで「次の地域へ」ボタンへ移動"));
        // A line edit scrolls to keep its cursor in view, so position 0 is what keeps the
        // beginning of a long text visible.
        QCOMPARE(d->panel()->Text1->cursorPosition(), 0);
    }

    void theRegionListAlwaysKeepsARegion() {
        start();
        QListWidget* list = testing_world::setupControls(mainControls(w())->Frame1)->lstTiiki;
        const QPoint asia = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, asia);
        QCOMPARE(mainControls(w())->Frame1->selectedRegion(), 0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(mainControls(w())->Frame1->selectedRegion(), 0);
        testing_world::setupControls(mainControls(w())->Frame1)->cmdFra1ok->click();
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  国名当て問題"));
        QVERIFY(d->seams->messageTexts().isEmpty());
    }

    void panelsKeepTheirColourAndSitCentred() {
        start();
        const QColor grey = mainControls(w())->PicSentaku->palette().color(QPalette::Window);
        d->startTry(3, 1);
        d->panel()->cmdTiikihenkou->click();  // the window turns white
        QCOMPARE(mainControls(w())->Frame1->palette().color(QPalette::Window), grey);
        testing_world::setupControls(mainControls(w())->Frame1)->Command1->click();
        QCOMPARE(mainControls(w())->PicSentaku->palette().color(QPalette::Window), grey);
        QVERIFY(grey != QColor(Qt::white));
        const int clientWidth = mainControls(w())->client->width();
        QCOMPARE(mainControls(w())->Frame1->x(),
                 ui::tw((app::frmWorldMain::kClientWidth - 5565) / 2));
        QVERIFY(qAbs(mainControls(w())->Frame1->geometry().center().x() - clientWidth / 2) <= 1);
        QCOMPARE(mainControls(w())->PicSentaku->x(), mainControls(w())->Frame1->x());
    }

    void theSuffixListShowsWholeSuffixesAndStartsEmpty() {
        start();
        d->startTry(3, 0);
        QComboBox* combo = d->panel()->Combo1;
        const int longest =
            combo->view()->fontMetrics().horizontalAdvance(QStringLiteral("首長国連邦"));
        QVERIFY(combo->view()->minimumWidth() > longest);
        // Pick a suffix first, so that -1, no selection, proves that moving on cleared it.
        combo->setCurrentIndex(2);
        d->panel()->cmdNext->click();
        QCOMPARE(combo->currentIndex(), -1);
    }

    // A region table without one of the quiz's fields is refused while the set-up frame is
    // still in front, as a missing table is.
    void anIncompleteRegionIsRefusedBeforeAnythingChanges() {
        world->execute({QStringLiteral("ALTER TABLE 中東 DROP COLUMN 首都2")});
        start();
        d->seams->messages.clear();
        testing_world::setupControls(mainControls(w())->Frame1)->lstTiiki->setCurrentRow(2);
        testing_world::setupControls(mainControls(w())->Frame1)->cmdFra1ok->click();
        QCOMPARE(d->seams->messages.size(), 1);
        QVERIFY(d->seams->messages[0].text.contains(QStringLiteral("首都2")));
        QVERIFY(d->seams->messages[0].text.contains(QStringLiteral("中東")));
        QVERIFY(mainControls(w())->Frame1->isVisible() && !d->panel()->isVisible());
        QCOMPARE(w()->windowTitle(), QStringLiteral("テラヴィア"));
        QVERIFY(!w()->tryModel.active());
        testing_world::setupControls(mainControls(w())->Frame1)
            ->lstTiiki->setCurrentRow(0);  // the other regions still play
        testing_world::setupControls(mainControls(w())->Frame1)->cmdFra1ok->click();
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  国名当て問題"));
    }
};

QTEST_MAIN(TestKeysAndPanels)
#include "test_keys_and_panels.moc"
