// SPDX-License-Identifier: GPL-3.0-or-later
// The country detail window: its bound boxes, the numbers as a learner reads them, the main
// window's opener during a try and the search window's opener, and the mode selection's way
// into the search window.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include "app/frm_login.h"
#include "app/frm_world_main.h"
#include "app/startup.h"
#include "data/country_data.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "search/data_windows.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "search/readable_fields.h"
#include "support/detail_controls.h"
#include "support/login_controls.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/recorders.h"
#include "support/search_window_controls.h"
#include "support/test_world.h"

using testing_world::detailControls;
using testing_world::loginControls;
using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::searchControls;
using testing_world::TestWorld;

namespace {

// Text of a detail box of either kind. A box that is no QLineEdit is taken for a QPlainTextEdit
// without a check, so a caller may pass only these two kinds.
QString boxText(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    return qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// What the learner saw in the detail window while it was open.
struct Seen {
    QString caption;
    // isVisible() is true only while the window itself is open, so both flags must be taken inside
    // the modal handler and kept here for checks made after closing.
    bool capitalShown = false, languagesShown = false;
    QString capital, area, ratio;
    QString questionCapital;  // 首都 of the question's record, during a try
};

// Copies the state of the open window. The braces fill Seen in the order of its fields, so the box
// numbers must keep that order: 3 capital, 4 languages, 5 area, 6 ratio. The first two calls ask
// for visibility, the later ones for text.
Seen look(const search::frmData* d, bool duringATry) {
    Seen seen{d->windowTitle(),
              detailControls(d)->txtFields[3]->isVisible(),
              detailControls(d)->txtFields[4]->isVisible(),
              boxText(detailControls(d)->txtFields[3]),
              boxText(detailControls(d)->txtFields[5]),
              boxText(detailControls(d)->txtFields[6]),
              QString()};
    const rules::AppState& s = rules::state();
    // rsRegion is read only during a try; otherwise questionCapital stays empty.
    if (duringATry) seen.questionCapital = s.rsRegion->field(QStringLiteral("首都")).toString();
    return seen;
}

}  // namespace

// Each test drives real windows on a fresh test world. A modal window is met by the seams' onModal
// handler, which stores what it sees in seen and presses the window's own buttons; the click that
// opened the window then returns, and the test compares the entries in the order of the openings.
class TestDetailWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // Owned here, as the main window is handed only a plain pointer; cleanup() destroys it before
    // the world.
    std::unique_ptr<search::frmData> details;
    QList<Seen> seen;

    // Points into the main window of the driver last given to loadDetailWindow(), so it may be
    // read only while that driver lives. Tests without a driver pass false to look() themselves.
    const rules::TryModel* tryModel = nullptr;  // the driven main window's

    // The detail window as start-up loads it and hands it to the main window, recording each
    // opening and closing it with 閉じる.
    void loadDetailWindow(MainWindowDriver& driver) {
        details = std::make_unique<search::frmData>(rules::state());
        details->Form_Load();
        driver.w->dataWindows.setDetailWindow(details.get());
        tryModel = &driver.w->tryModel;
    }
    bool duringATry() const { return tryModel && tryModel->active(); }
    // Installs a handler that replaces any earlier one. It looks first and closes second, because
    // a closed window reports its boxes as not visible.
    void recordOpenings(testing_seams::Seams* seams) {
        seams->onModal = [this](QDialog* d) {
            if (auto* data = qobject_cast<search::frmData*>(d)) {
                seen << look(data, duringATry());
                detailControls(data)->cmdClose->click();
            }
        };
    }

  private slots:
    // Test mode sends QStandardPaths to separate locations, so a run leaves the user's own
    // settings and data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        seen.clear();
    }
    void cleanup() {
        details.reset();
        testing_seams::reset();
        world.reset();
    }

    // Start-up loads the window hidden and hands it to the data windows; shutdown unloads it.
    void startUpLoadsTheWindowAndShutdownUnloadsIt() {
        // The current directory is the test world while Main() runs, and is put back at the end
        // because cleanup() drops that world.
        const QString previousDir = QDir::currentPath();
        QDir::setCurrent(world->path());
        testing_seams::Seams& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            // The login is the one dialog expected here. A failed QVERIFY inside the handler marks
            // the test as failed but returns only from the handler.
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            QVERIFY(login);
            loginControls(login)->txtUserName->setText(QStringLiteral("a"));
            loginControls(login)->cmdOK->click();
        };
        app::frmWorldMain* w = app::Main();
        QVERIFY(w);
        // A QPointer turns null when its object is destroyed, so the check after quitting can tell
        // that the window is gone without touching freed memory.
        QPointer<search::frmData> loaded = w->dataWindows.detailWindow();
        QVERIFY(loaded);
        QVERIFY(loaded->isHidden());
        QCOMPARE(loaded->objectName(), QStringLiteral("frmData"));
        // Quitting asks for confirmation; the answer must be in place before the menu item is
        // triggered.
        seams.answers = {ui::Answer::Yes};
        w->menu.mnuQuit->trigger();
        QCOMPARE(seams.programEnds, 1);
        QVERIFY(!loaded);
        QCOMPARE(w->dataWindows.detailWindow(), nullptr);
        delete w;  // the main window too
        QDir::setCurrent(previousDir);
    }

    // Without the window that start-up loads, both openers say so and nothing opens.
    void bothOpenersReportAWindowThatIsNotLoaded() {
        rules::AppState& s = rules::state();
        s.startDir = world->path();
        data::openDatabase(s, s.startDir);
        testing_seams::Seams& seams = testing_seams::install();
        int opened = 0;
        seams.onModal = [&](QDialog*) { ++opened; };
        QWidget owner;
        const rules::TryModel noTry;
        search::DataWindows windows(s, noTry);
        // The first opener is called on data windows that were never given a detail window.
        windows.showQuestionData(&owner, rules::QuizType::Capital, QStringLiteral("日本"), nullptr);
        search::frmKensaku k(s, nullptr, &owner);
        k.Form_Load();
        searchControls(k).txtKunimei->setText(QStringLiteral("日本"));
        // The second opener needs a country found first, so the search runs before 詳細データ is
        // pressed.
        searchControls(k).cmdOK->click();
        searchControls(k).cmdData->click();
        const QString notLoaded = QStringLiteral("詳細データのウィンドウが読み込まれていません。");
        QCOMPARE(seams.messageTexts(), (QStringList{notLoaded, notLoaded}));
        QCOMPARE(opened, 0);
    }

    // QVariant's own text for small or large reals may use an exponent, such as 4.4e-05. The
    // expected text writes every digit out: 4.4e-05 becomes 0.000044, and 960.0 loses its
    // fraction. Text passes unchanged and null gives an empty string.
    void numbersReadAsPlainDecimals_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tiny area") << QVariant(4.4e-05) << QStringLiteral("0.000044");
        QTest::newRow("tiny ratio") << QVariant(1.16e-06) << QStringLiteral("0.00000116");
        QTest::newRow("decimal") << QVariant(37.8) << QStringLiteral("37.8");
        QTest::newRow("whole real") << QVariant(960.0) << QStringLiteral("960");
        QTest::newRow("large") << QVariant(1.7e7) << QStringLiteral("17000000");
        QTest::newRow("integer") << QVariant(12) << QStringLiteral("12");
        QTest::newRow("text") << QVariant(QStringLiteral("紀元前660年"))
                              << QStringLiteral("紀元前660年");
        QTest::newRow("null") << QVariant() << QString();
    }
    void numbersReadAsPlainDecimals() {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(search::readableValue(value), shown);
    }

    void theBoxesFollowTheRecordAndTakeNoTyping() {
        // The two tiny values are stored before the database is opened, so this test takes them
        // the whole way from the table to the boxes.
        world->execute({QStringLiteral(
            "UPDATE 全部 SET 面積 = 4.4e-05, 対日面積比 = 1.16e-06 WHERE 国名2 = 'モンゴル'")});
        rules::AppState& s = rules::state();
        data::openDatabase(s, world->path());
        data::Recordset rs;
        rs.open(*s.db, data::kAllCountriesQuery);
        // Declared after rs, so it is destroyed before the recordset its boxes are bound to.
        search::frmData d(s);
        rs.setFilter(QStringLiteral("国名2"), QStringLiteral("モンゴル"));
        testing_seams::Seams& seams = testing_seams::install();
        seams.onModal = [&](QDialog*) {
            seen << look(&d, false);
            // Each label stands beside its box, also where their numbers differ.
            for (const auto& [label, box] :
                 {std::pair{3, 3}, {4, 4}, {5, 5}, {8, 6}, {6, 7}, {7, 8}}) {
                // Label and box numbers part after 5: label 8 belongs to box 6, label 6 to box 7
                // and label 7 to box 8. Buddy, height and accessible name must all agree on the
                // pairing.
                QCOMPARE(detailControls(d).lblLabels[label]->buddy(),
                         detailControls(d).txtFields[box]);
                QVERIFY(qAbs(detailControls(d).lblLabels[label]->y() -
                             detailControls(d).txtFields[box]->y()) < 3);
                QCOMPARE(detailControls(d).txtFields[box]->accessibleName(),
                         detailControls(d).lblLabels[label]->text());
            }
            QTest::keyClicks(detailControls(d).txtFields[3], QStringLiteral("X"));
            QTest::keyClicks(detailControls(d).txtFields[7], QStringLiteral("X"));
        };
        d.openForSearch(&rs, QStringLiteral("モンゴル"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].capital, QStringLiteral("ウランバートル"));
        QCOMPARE(seen[0].area, QStringLiteral("0.000044"));
        QCOMPARE(seen[0].ratio, QStringLiteral("0.00000116"));
        // Read after the typing above, so an X that got into the box would show here.
        QCOMPARE(boxText(detailControls(d).txtFields[7]), QStringLiteral("仏教"));
        // The boxes follow the record, and the search's filter works on afterwards.
        rs.setFilter(QStringLiteral("国名2"), QStringLiteral("中国"));
        QCOMPARE(boxText(detailControls(d).txtFields[3]), QStringLiteral("北京"));
        QCOMPARE(boxText(detailControls(d).txtFields[5]), QStringLiteral("37.8"));
        // The handler refers to the local d, so it is removed before d goes out of scope;
        // cleanup() would come too late for that.
        testing_seams::reset();
    }

    // Three openings on one window: a capital quiz, a flag quiz, then a capital quiz again. The
    // third proves that what the flag quiz hid or showed does not stick.
    void theHintHidesWhatWouldGiveTheAnswerAway() {
        MainWindowDriver driver(*world);
        loadDetailWindow(driver);
        recordOpenings(driver.seams);
        const auto f2 = driver.panel();

        driver.startTry(0, 0);  // 首都当て問題, アジア
        QVERIFY(f2->cmdData->isVisible());
        QVERIFY(f2->cmdData->toolTip().isEmpty());
        // Forgets the sounds of starting the try, so that the list below holds only those of this
        // opening.
        driver.seams->sounds.clear();
        // Moves the focus off the answer box first; otherwise the check that closing returns it
        // there could pass without anything having happened.
        f2->cmdOK->setFocus();
        f2->cmdData->click();
        QCOMPARE(driver.seams->soundsOf(QStringLiteral("drop.WAV")),
                 (QStringList{QStringLiteral("play"), QStringLiteral("prev")}));
        // Closing during a try gives the answer box the focus back.
        QCOMPARE(driver.w->focusWidget(), f2->Text1);

        driver.startTry(1, 0);  // 国旗当て問題 (地図表示)
        f2->cmdData->click();
        driver.startTry(0, 0);
        f2->cmdData->click();

        QCOMPARE(seen.size(), 3);
        // expectedName() is asked while the third try runs, so this also relies on that try
        // starting with the same country as the first.
        QCOMPARE(seen[0].caption, driver.expectedName());
        QVERIFY(!seen[0].capitalShown && seen[0].languagesShown);
        QCOMPARE(seen[0].capital, seen[0].questionCapital);  // bound, only not shown
        QVERIFY(!seen[0].capital.isEmpty());
        // In a flag quiz the country's name is the answer, so the caption stays general.
        QCOMPARE(seen[1].caption, QStringLiteral("詳細データ"));
        QVERIFY(seen[1].capitalShown && !seen[1].languagesShown);
        QVERIFY(!seen[2].capitalShown && seen[2].languagesShown);
    }

    // Goes from a flag quiz to the search and on to a capital quiz with one detail window, so each
    // opening starts from boxes that the one before left in another state.
    void eachOpenerSetsBothBoxesAgain() {
        MainWindowDriver driver(*world);
        loadDetailWindow(driver);
        recordOpenings(driver.seams);
        driver.startTry(2, 0);  // 国旗当て問題 (地図非表示): languages hidden
        driver.panel()->cmdData->click();
        // With the try left, duringATry() is false when the search opens the window.
        driver.panel()->cmdTiikihenkou->click();  // leave the try
        driver.w->menu.mnuMode->trigger();

        // The mode selection opens the search window; its 詳細データ shows the languages again.
        driver.seams->onModal = [this](QDialog* d) {
            // The handler runs nested: pressing cmdData in the search window opens the detail
            // window, which enters this same handler again through the second branch. Once that is
            // closed, control returns here and the search window is closed.
            if (auto* k = qobject_cast<search::frmKensaku*>(d)) {
                searchControls(k)->txtKunimei->setText(QStringLiteral("中国"));
                searchControls(k)->cmdOK->click();
                searchControls(k)->cmdData->click();
                searchControls(k)->cmdClose->click();
            } else if (auto* data = qobject_cast<search::frmData*>(d)) {
                seen << look(data, duringATry());
                detailControls(data)->cmdClose->click();
            }
        };
        testing_world::modeControls(mainControls(driver.w)->PicSentaku)->optData->setChecked(true);
        testing_world::modeControls(mainControls(driver.w)->PicSentaku)->cmdSentakuok->click();
        QVERIFY(mainControls(driver.w)->PicSentaku->isVisible());
        // The search window is destroyed on closing, not merely hidden, and the filter that found
        // 中国 is lifted.
        QVERIFY(driver.w->findChildren<search::frmKensaku*>().isEmpty());
        QVERIFY(!rules::state().rsSearch->isFiltered());

        // A capital quiz after the search hides the capital again.
        recordOpenings(driver.seams);
        testing_world::modeControls(mainControls(driver.w)->PicSentaku)
            ->optMondai->setChecked(true);
        testing_world::modeControls(mainControls(driver.w)->PicSentaku)->cmdSentakuok->click();
        driver.startTry(0, 0);
        driver.panel()->cmdData->click();

        QCOMPARE(seen.size(), 3);
        // Expected in order: the flag quiz hides the languages, the search shows both boxes, the
        // capital quiz hides the capital.
        QVERIFY(seen[0].capitalShown && !seen[0].languagesShown);
        QCOMPARE(seen[1].caption, QStringLiteral("中国 の詳細データ"));
        QVERIFY(seen[1].capitalShown && seen[1].languagesShown);
        QCOMPARE(seen[1].capital, QStringLiteral("北京"));
        QVERIFY(!seen[2].capitalShown && seen[2].languagesShown);
    }
};

// The tests show real widgets and send key events, so they need the full QApplication that
// QTEST_MAIN creates.
QTEST_MAIN(TestDetailWindow)
#include "test_detail_window.moc"
