// SPDX-License-Identifier: GPL-3.0-or-later
// The search window on the test world: searches by name and by capital, what a hit shows, the
// reset, the focus and option rules, Combo1, the detail window's opener and closing.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "data/country_data.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "search/data_windows.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "search/search_maps.h"
#include "support/detail_controls.h"
#include "support/recorders.h"
#include "support/search_window_controls.h"
#include "support/search_window_fixture.h"
#include "support/test_world.h"
#include "ui/button_roles.h"
#include "ui/shape.h"

using testing_world::detailControls;
using testing_world::searchControls;
using testing_world::TestWorld;

namespace {

// The recorded messages are compared whole with these texts, so each character counts: kChooseOne
// ends in the half-width ｡, and writing the usual 。 there would fail the tests that expect a
// refusal.
const QString kNoRecord = QStringLiteral("該当するレコードはありません");
const QString kChooseOne = QStringLiteral("詳細表示をしたい国をひとつ選択してください｡");
// Positions of the regions in the window's maps and in TestWorld::setRegion, counted from 0. One
// number serves both, so the two have to keep the same order.
constexpr int kAsia = 0, kEurope = 3, kAmerica = 5;

// A label can be hidden and still hold its picture, so the reset tests ask for both: the panel
// hidden and, by this function, its pixmap gone.
bool showsPicture(const QLabel* label) {
    return !label->pixmap().isNull();
}

}  // namespace

// Each test gets a new world, a new rules state and new seams from init(), makes its changes to
// the tables, and then calls open(). The searches go through the window's own boxes and buttons.
// What came of them is read from the controls, from the maps, from the messages the seams recorded
// and from rules::state().
class TestSearchWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // Declared before w, so that w is destroyed first even without cleanup(), which keeps the same
    // order.
    std::unique_ptr<search::frmData> details;
    std::unique_ptr<search::frmKensaku> w;
    // Borrowed from testing_seams::install(), not owned: init() sets it again for every test and
    // every data row, since cleanup() resets the seams.
    testing_seams::Seams* seams = nullptr;

    // Changes to the tables belong before this call, as all tests here have them; picture files
    // may also be removed afterwards, because they are read when a search needs them.
    void open() { QVERIFY(openSearchWindow(world->path(), details, w)); }

    // Clicks into the box, types and presses 実行 (Enter would reset after a hit).
    void searchByName(const QString& text) {
        // The click comes before the text because entering a box from the other one empties both;
        // done the other way round, the text would be lost. setText then replaces what an earlier
        // hit wrote back into the box, where insert would add to it.
        QTest::mouseClick(searchControls(w)->txtKunimei, Qt::LeftButton);
        searchControls(w)->txtKunimei->setText(text);
        searchControls(w)->cmdOK->click();
    }
    void searchByCapital(const QString& text) {
        // The click also selects Opt1[1], the search by capital, since the option follows the
        // focus. Setting the text alone would leave the name search selected.
        QTest::mouseClick(searchControls(w)->txtSyutomei, Qt::LeftButton);
        searchControls(w)->txtSyutomei->setText(text);
        searchControls(w)->cmdOK->click();
    }

    QLabel* panel(int region) { return w->maps().region(region).panel; }
    // Dereferenced without a check, so it is for use after open(). It looks the recordset up in
    // the state at each call and keeps no reference to it.
    data::Recordset& rsSearch() { return *rules::state().rsSearch; }

  private slots:
    void init() {
        rules::resetState();
        seams = &testing_seams::install();
        world = std::make_unique<TestWorld>();
        // Without the flag files a hit on a country would report a missing picture, and the many
        // checks that no message came would fail.
        world->writeFlags();
    }
    void cleanup() {
        // The windows go first, while the seams, the state and the world they work on still exist.
        // The world goes last, because the state's recordset belongs to the database in its
        // folder.
        w.reset();
        details.reset();
        testing_seams::reset();
        rules::resetState();
        world.reset();
    }

    void aNameHitShowsTheCountryAndEnterThenResets() {
        open();
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdOK);
        QVERIFY(searchControls(w)->lblSeisiki->isHidden() &&
                searchControls(w)->txtKuniSeisiki->isHidden());
        searchControls(w)->txtKunimei->insert(QStringLiteral("日本"));
        // Return in a line edit presses the default button, which is cmdOK up to here. After a hit
        // the roles make cmdReset the default, so the same key further down resets.
        QTest::keyClick(searchControls(w)->txtKunimei, Qt::Key_Return);
        QVERIFY(seams->messages.isEmpty());
        QCOMPARE(searchControls(w)->txtSyutomei->text(), QStringLiteral("東京"));
        QVERIFY(searchControls(w)->txtKuniSeisiki->isVisible());
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("日本国"));
        QVERIFY(panel(kAsia)->isVisible());
        QVERIFY(showsPicture(panel(kAsia)));
        QVERIFY(showsPicture(searchControls(w)->picFlag));
        // Markers are counted from 0 in the order of the region's countries: 日本 is the first of
        // アジア and has markers[0], as 亜8 has markers[7] and 米14 index 13.
        QCOMPARE(w->blinkMarker(), w->maps().region(kAsia).markers[0]);
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdReset);

        // The marker blinks from hidden, one change per tick of the 300 ms timer.
        QVERIFY(w->Timer3->isActive());
        QCOMPARE(w->Timer3->interval(), 300);
        QVERIFY(w->blinkMarker()->isHidden());
        // The tick is called by hand, so the test need not wait 300 ms. No events are processed
        // between these checks, so the real timer cannot slip in a tick of its own and turn the
        // expected state round.
        w->Timer3_Timer();
        QVERIFY(w->blinkMarker()->isVisible());
        w->Timer3_Timer();
        QVERIFY(w->blinkMarker()->isHidden());

        // Enter now resets instead of searching again.
        QTest::keyClick(searchControls(w)->txtKunimei, Qt::Key_Return);
        QVERIFY(seams->messages.isEmpty());
        QVERIFY(!w->Timer3->isActive());
        QVERIFY(panel(kAsia)->isHidden());
        QVERIFY(!showsPicture(searchControls(w)->picFlag));
        QVERIFY(searchControls(w)->txtKunimei->text().isEmpty() &&
                searchControls(w)->txtSyutomei->text().isEmpty());
        QVERIFY(searchControls(w)->lblSeisiki->isHidden() &&
                searchControls(w)->txtKuniSeisiki->isHidden());
        QCOMPARE(w->blinkMarker(), nullptr);
        // A search leaves its filter on rsSearch, and cmdData goes by the records that remain. The
        // reset has to take the filter off, or the details of a country no longer shown could
        // still be opened.
        QVERIFY(!rsSearch().isFiltered());
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdOK);
        QVERIFY(searchControls(w)->txtKunimei->hasFocus());
    }

    // Each text is compared whole with one field; a miss says so, changes nothing shown and
    // clears the filter.
    void searchesCompareTheTypedTextExactly_data() {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");  // 国名 of the hit, empty for none
        // The window shows this country's capital as 東京 after a hit, yet とうきょう finds it: the text
        // that matches need not be the text displayed.
        QTest::newRow("capital known only by its second form")
            << false << QStringLiteral("とうきょう") << QStringLiteral("日本国");
        QTest::newRow("capital") << false << QStringLiteral("北京")
                                 << QStringLiteral("中華人民共和国");
        // The name box is compared with 国名2, the short name. 日本国 is what the window displays as
        // the official name of 日本, and typing it there still finds nothing.
        QTest::newRow("official name in the name box")
            << true << QStringLiteral("日本国") << QString();
        QTest::newRow("capital in the name box") << true << QStringLiteral("東京") << QString();
        QTest::newRow("trailing blank") << true << QStringLiteral("日本 ") << QString();
        // An empty box is searched like any other text and ends in the no-record message; it must
        // not be taken as matching every record.
        QTest::newRow("empty name box") << true << QString() << QString();
        // Pasted into a condition between single quotes, this text would close the quote and add a
        // part that is true for every record, giving a hit. Compared as one value it equals no
        // name, hence the expected miss.
        QTest::newRow("quotes are part of the value")
            << true << QStringLiteral("日本' OR '1'='1") << QString();
        QTest::newRow("double quotes and brackets")
            << false << QStringLiteral("\"東京\"]); --") << QString();
    }
    void searchesCompareTheTypedTextExactly() {
        QFETCH(bool, byName);
        QFETCH(QString, text);
        QFETCH(QString, found);
        // QtTest runs init() and cleanup() around each row, so every row starts with an unfiltered
        // recordset and cmdOK as the default button.
        open();
        if (byName)
            searchByName(text);
        else
            searchByCapital(text);
        if (found.isEmpty()) {
            QCOMPARE(seams->messageTexts(), QStringList{kNoRecord});
            QCOMPARE(seams->messages.first().title, QStringLiteral("テラヴィア"));
            QVERIFY(!rsSearch().isFiltered());
            QVERIFY(searchControls(w)->txtKuniSeisiki->isHidden());
            QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdOK);
        } else {
            QVERIFY(seams->messages.isEmpty());
            QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), found);
            // This tells most in the capital rows: nothing was typed into the name box there, so
            // any text in it can only come from the hit.
            QVERIFY(
                !searchControls(w)->txtKunimei->text().isEmpty());  // the short name, written back
        }
    }

    void aMissLeavesTheCountryShownAndTheResetStillClearsIt() {
        // Replaces the region's countries by 米1 to 米35, so that the number in a name gives the
        // marker's index plus one.
        world->setRegion(kAmerica, TestWorld::numberedCountries(QStringLiteral("米"), 35));
        open();
        searchByName(QStringLiteral("米14"));  // an island country
        QVERIFY(panel(kAmerica)->isVisible());
        searchByName(QStringLiteral("無い国"));
        QCOMPARE(seams->messageTexts(), QStringList{kNoRecord});
        QVERIFY(panel(kAmerica)->isVisible());
        QVERIFY(w->maps().picAmerica2()->isVisible());
        // The button follows what is on show, not the last result: a miss with a country still
        // displayed leaves Enter on the reset, while a miss in an empty window leaves it on cmdOK.
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdReset);
        // rsSearch now stands on the table's first record (アジア): the reset still clears
        // what was shown.
        searchControls(w)->cmdReset->click();
        QVERIFY(panel(kAmerica)->isHidden());
        QVERIFY(!showsPicture(panel(kAmerica)));
        QVERIFY(w->maps().picAmerica2()->isHidden());
        QVERIFY(!showsPicture(searchControls(w)->picFlag));
    }

    void theIslandInsetFollowsTheAmericanCountry() {
        world->setRegion(kAmerica, TestWorld::numberedCountries(QStringLiteral("米"), 35));
        open();
        QLabel* inset = w->maps().picAmerica2();
        searchByName(QStringLiteral("米14"));  // index 13, on the inset
        QVERIFY(inset->isVisible());
        QVERIFY(showsPicture(inset));
        // A marker is a child of the map it lies on, so its parent tells inset from mainland. The
        // colours differ as well: FF8000 on the inset, C0C0C0 on the large map.
        ui::Shape* marker = w->blinkMarker();
        QCOMPARE(marker->parentWidget(), inset);
        // The blink starts the other way round from that of 日本, whose marker is hidden right after
        // the search: here the first tick hides the marker instead of showing it.
        QVERIFY(marker->isVisible());  // shown by the inset, then blinking
        QCOMPARE(marker->colour(), QColor(0xFF, 0x80, 0x00));
        w->Timer3_Timer();
        QVERIFY(marker->isHidden());

        // With 35 numbered names, 米1 is also the beginning of 米10 to 米19. Finding the mainland
        // country shows again that names are compared whole.
        searchByName(QStringLiteral("米1"));  // mainland
        QVERIFY(seams->messages.isEmpty());
        QVERIFY(inset->isHidden());
        QCOMPARE(w->blinkMarker()->parentWidget(), panel(kAmerica));
        QCOMPARE(w->blinkMarker()->colour(), QColor(0xC0, 0xC0, 0xC0));

        searchByName(QStringLiteral("米7"));  // Central America: a detail map, no inset
        QVERIFY(showsPicture(w->maps().region(kAmerica).detail));
        QVERIFY(rules::state().detailMapShown);
        QVERIFY(inset->isHidden());
    }

    void aSecondSearchKeepsWhatTheFirstShowed() {
        world->setRegion(kAsia, TestWorld::numberedCountries(QStringLiteral("亜"), 9));
        open();
        searchByName(QStringLiteral("チェコ"));
        searchByName(QStringLiteral("亜8"));  // has a detail map
        QVERIFY(panel(kEurope)->isVisible());
        QVERIFY(panel(kAsia)->isVisible());
        // The country just found lies on top of the panel an earlier search showed.
        QWidget* hit = w->childAt(panel(kAsia)->geometry().center());
        QVERIFY(hit == panel(kAsia) || panel(kAsia)->isAncestorOf(hit));

        QLabel* detail = w->maps().region(kAsia).detail;
        QVERIFY(showsPicture(detail));
        QVERIFY(rules::state().detailMapShown);
        searchByName(QStringLiteral("亜1"));  // none: the earlier one stays
        QVERIFY(showsPicture(detail));
        QCOMPARE(w->blinkMarker(), w->maps().region(kAsia).markers[0]);
        QVERIFY(w->maps().region(kAsia).markers[7]->isHidden());

        searchControls(w)->cmdReset->click();
        QVERIFY(panel(kAsia)->isHidden() && panel(kEurope)->isHidden());
        QVERIFY(!showsPicture(detail));
        QVERIFY(!rules::state().detailMapShown);
    }

    void twoMatchesShowTheFirstAndRefuseTheDetails() {
        // Gives チェコ the short name 日本, so that one search matches two records in different
        // regions. The panels then tell which was shown: アジア visible and ヨーロッパ hidden means the
        // first.
        world->execute({QStringLiteral("UPDATE 全部 SET 国名2 = '日本' WHERE 国名2 = 'チェコ'")});
        open();
        int opened = 0;
        seams->onModal = [&](QDialog*) { ++opened; };
        searchControls(w)->cmdData->click();  // before any search: the whole table
        searchByName(QStringLiteral("日本"));
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("日本国"));
        QVERIFY(panel(kAsia)->isVisible() && panel(kEurope)->isHidden());
        searchControls(w)->cmdData->click();
        searchControls(w)->cmdReset->click();
        searchControls(w)->cmdData->click();  // after a reset
        // cmdData wants exactly one record left in rsSearch. The three refusals are for the whole
        // table, for two matches and for the whole table again; the search and the reset between
        // them add no message.
        QCOMPARE(seams->messageTexts(), (QStringList{kChooseOne, kChooseOne, kChooseOne}));
        QCOMPARE(opened, 0);
    }

    void theDetailsOfTheCountryFoundAndTheFocusAfterwards() {
        open();
        QStringList captions;
        // Runs while the detail window is up, in place of a user, so it has to close the window
        // itself. Title and capital are joined into one string, such as 日本 の詳細データ|東京, to compare
        // both at once.
        seams->onModal = [&](QDialog* d) {
            auto* data = qobject_cast<search::frmData*>(d);
            captions << d->windowTitle() + QLatin1Char('|') +
                            qobject_cast<QLineEdit*>(detailControls(data)->txtFields[3])->text();
            QVERIFY(detailControls(data)->txtFields[3]->isVisible() &&
                    detailControls(data)->txtFields[4]->isVisible());
            // QApplication::focusWidget() belongs to the active window. Without waiting for this
            // one to be active, Return could go to the search window or to no widget at all.
            data->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(data));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter closes it
            QVERIFY(data->isHidden());
        };
        searchByName(QStringLiteral("日本"));
        searchControls(w)->cmdData->click();
        // The focus returns to the name box once this window is active again. After a name search
        // that box's option is already selected, so nothing is emptied; after the capital search
        // below, the option changes and both texts go.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // After a name search the boxes keep their text.
        QCOMPARE(searchControls(w)->txtKunimei->text(), QStringLiteral("日本"));
        QVERIFY(searchControls(w)->Opt1[0]->isChecked());

        searchControls(w)->cmdReset->click();
        searchByCapital(QStringLiteral("北京"));
        searchControls(w)->cmdData->click();
        QCOMPARE(captions, (QStringList{QStringLiteral("日本 の詳細データ|東京"),
                                        QStringLiteral("中国 の詳細データ|北京")}));
        // Back in this window the focus goes into the name box: the name search is selected
        // and both boxes are emptied, while the country stays shown.
        QVERIFY(searchControls(w)->Opt1[0]->isChecked());
        QVERIFY(searchControls(w)->txtKunimei->text().isEmpty() &&
                searchControls(w)->txtSyutomei->text().isEmpty());
        QVERIFY(searchControls(w)->txtKuniSeisiki->isVisible());
        QVERIFY(seams->messages.isEmpty());
    }

    // Focus and option drive each other: entering a box selects its option, and choosing an option
    // enters its box. Either way both boxes are emptied, so a new search does not start beside a
    // text left from the other kind.
    void movingToTheOtherBoxEmptiesBoth() {
        open();
        QVERIFY(searchControls(w)->txtKunimei->hasFocus());
        searchControls(w)->txtKunimei->insert(QStringLiteral("日本"));
        QTest::keyClick(searchControls(w)->txtKunimei, Qt::Key_Tab);
        QVERIFY(searchControls(w)->txtSyutomei->hasFocus());
        QVERIFY(searchControls(w)->Opt1[1]->isChecked());
        QVERIFY(searchControls(w)->txtKunimei->text().isEmpty());
        searchControls(w)->txtSyutomei->insert(QStringLiteral("東京"));
        QTest::mouseClick(searchControls(w)->txtKunimei, Qt::LeftButton);
        QVERIFY(searchControls(w)->Opt1[0]->isChecked());
        QVERIFY(searchControls(w)->txtSyutomei->text().isEmpty() &&
                searchControls(w)->txtKunimei->text().isEmpty());
        // An option chosen directly empties the boxes and puts the focus into its box.
        searchControls(w)->txtKunimei->insert(QStringLiteral("日"));
        QTest::mouseClick(searchControls(w)->Opt1[1], Qt::LeftButton);
        QVERIFY(searchControls(w)->txtSyutomei->hasFocus());
        QVERIFY(searchControls(w)->txtKunimei->text().isEmpty());
    }

    void theTabOrderBeginsWithTheTwoBoxes() {
        open();
        QList<QWidget*> reached;
        for (int i = 0; i < 4; ++i) {
            // The key goes to whichever widget has the focus at that moment, so each Tab continues
            // from the last. The start is the name box, focused at opening, which is why the list
            // begins with the capital box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QCOMPARE(reached,
                 (QList<QWidget*>{searchControls(w)->txtSyutomei, searchControls(w)->cmdData,
                                  searchControls(w)->cmdOK, searchControls(w)->cmdClose}));
    }

    void combo1AppendsThePolityToTheName() {
        open();
        searchControls(w)->txtKunimei->insert(QStringLiteral("アラブ"));
        // The list has to be open before visualRect can give the item's real place, and the click
        // goes to the viewport because that is where an item view receives the mouse.
        searchControls(w)->Combo1->showPopup();
        QAbstractItemView* list = searchControls(w)->Combo1->view();
        const QRect item = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        // Item 1 is added to what was typed: アラブ and 首長国連邦 make アラブ首長国連邦. The focus then returns
        // to the name box without emptying it, so Return can search at once.
        QCOMPARE(searchControls(w)->txtKunimei->text(), QStringLiteral("アラブ首長国連邦"));
        QVERIFY(searchControls(w)->txtKunimei->hasFocus());
        QTest::keyClick(searchControls(w)->txtKunimei, Qt::Key_Return);
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("アラブ首長国連邦"));
    }

    // A record of no known region shows no map but its facts, and the blink has nothing to do.
    void aRecordOfNoKnownRegionShowsNoMap() {
        world->execute({QStringLiteral(
            "INSERT INTO 全部 VALUES (1, '南極', '南極大陸', '南極', '昭和基地', '昭和基地', "
            "'日本語', 1400.0, 37.0, 'なし', 'なし')")});
        open();
        searchByName(QStringLiteral("南極"));
        QVERIFY(seams->messages.isEmpty());
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("南極大陸"));
        QCOMPARE(searchControls(w)->txtSyutomei->text(), QStringLiteral("昭和基地"));
        for (int r = 0; r < 7; ++r) QVERIFY(panel(r)->isHidden());
        QVERIFY(!showsPicture(searchControls(w)->picFlag));
        QCOMPARE(w->blinkMarker(), nullptr);
        // Called while blinkMarker() is null, so the tick has to check for a marker before it
        // touches one.
        w->Timer3_Timer();
        // A country without a map is still a hit, so Enter now resets as after any other.
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdReset);
        searchControls(w)->cmdReset->click();
        QVERIFY(seams->messages.isEmpty());
    }

    void failuresEndTheSearchWhereTheyHappen() {
        open();
        // Removed after the window has opened, and still missed by the search: the flag is loaded
        // at the hit, not at the opening.
        world->removeFile(QStringLiteral("\\AsiaFlag\\japan.gif"));
        searchByName(QStringLiteral("日本"));
        // A missing flag is reported, and the search goes on.
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(seams->messages.first().text.contains(QStringLiteral("japan.gif")));
        QVERIFY(searchControls(w)->txtKuniSeisiki->isVisible());
        searchControls(w)->cmdReset->click();

        // Dropped so that the count of one below covers the search for チェコ alone, without the
        // message about the flag.
        seams->messages.clear();
        world->removeFile(QStringLiteral("\\europ.jpg"));
        searchByName(QStringLiteral("チェコ"));
        // A missing map ends the search before the flag; nothing after it happens.
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(seams->messages.first().text.contains(QStringLiteral("europ.jpg")));
        QVERIFY(panel(kEurope)->isHidden());
        QVERIFY(!showsPicture(searchControls(w)->picFlag));
        QVERIFY(searchControls(w)->txtKuniSeisiki->isHidden());
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdOK);
    }

    void aCountryWithoutAMarkerIsReportedNamingTheLayout() {
        // アジア has 23 markers, one per flag: a 24th country has none.
        world->setRegion(kAsia, TestWorld::numberedCountries(QStringLiteral("亜"), 24));
        open();
        // 亜24 has index 23, while the 23 markers run from 0 to 22, so it is the first number past
        // the end.
        searchByName(QStringLiteral("亜24"));
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(seams->messages.first().text.contains(QStringLiteral("markers.tsv")));
        QVERIFY(panel(kAsia)->isHidden());
    }

    // The number is read once for the whole search: a number that is none is one message,
    // naming the field, and nothing of the country is shown.
    void aCountryNumberThatIsNoNumberIsReportedOnce() {
        world->execute({QStringLiteral("UPDATE 全部 SET ID2 = 'x' WHERE 国名2 = '日本'")});
        open();
        searchByName(QStringLiteral("日本"));
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(seams->messages.first().text.contains(QStringLiteral("ID2")));
        QVERIFY(panel(kAsia)->isHidden());
        QVERIFY(!showsPicture(searchControls(w)->picFlag));
        QVERIFY(searchControls(w)->txtKuniSeisiki->isHidden());
    }

    void anEmptyTableResetsAndClosesQuietly() {
        world->execute({QStringLiteral("DELETE FROM 全部")});
        open();
        searchByName(QStringLiteral("日本"));
        QCOMPARE(seams->messageTexts(), QStringList{kNoRecord});
        // No record is refused with the same message as several: the details need exactly one.
        searchControls(w)->cmdData->click();
        searchControls(w)->cmdClose->click();
        QCOMPARE(seams->messageTexts(), (QStringList{kNoRecord, kChooseOne}));
        QVERIFY(w->isHidden());
    }

    // The mode selection's opener: a fresh rsSearch at each opening, the unload steps however
    // the window closes, and no window left behind.
    void eachOpeningLoadsAFreshWindowAndUnloadsIt_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("モード選択へ") << QStringLiteral("button");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("the frame") << QStringLiteral("frame");
    }
    void eachOpeningLoadsAFreshWindowAndUnloadsIt() {
        QFETCH(QString, how);
        rules::AppState& s = rules::state();
        // This test goes through DataWindows instead of open(), so it sets the start folder and
        // opens the database itself before the first opening.
        s.startDir = world->path();
        data::openDatabase(s, s.startDir);
        QWidget owner;
        const rules::TryModel noTry;
        search::DataWindows windows(s, noTry);
        // Holds the address of the last opening's recordset to compare with the next one. It is
        // never dereferenced, since that recordset may be gone by then.
        data::Recordset* before = nullptr;
        seams->onModal = [&](QDialog* d) {
            auto* k = qobject_cast<search::frmKensaku*>(d);
            QVERIFY(k);
            QCOMPARE(k->windowTitle(), QStringLiteral("データ検索"));
            QVERIFY(s.rsSearch && s.rsSearch.get() != before);
            before = s.rsSearch.get();
            // A hit sets the filter, the blinking marker and the timer, so that the unload steps
            // have something to undo in each of the three ways of closing.
            searchControls(k)->txtKunimei->setText(QStringLiteral("日本"));
            searchControls(k)->cmdOK->click();
            QVERIFY(k->Timer3->isActive());
            if (how == QLatin1String("button"))
                searchControls(k)->cmdClose->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(k, Qt::Key_Escape);
            else
                k->close();
            QVERIFY(k->isHidden());
            // Checked inside the callback, while the window still exists: timer and marker have to
            // be dealt with as it closes, not later when it is destroyed.
            QVERIFY(!k->Timer3->isActive());
            QCOMPARE(k->blinkMarker(), nullptr);
        };
        windows.openSearch(&owner);
        windows.openSearch(&owner);
        // Set only in the callback, so a value here proves that a window was really opened and the
        // checks in it ran.
        QVERIFY(before);
        QVERIFY(!s.rsSearch->isFiltered());
        // Closing the window takes the filter off but leaves the recordset open in the state; the
        // next opening replaces it.
        QVERIFY(s.rsSearch->isOpen());
        QVERIFY(!s.detailMapShown);
        QVERIFY(owner.findChildren<search::frmKensaku*>().isEmpty());
        QVERIFY(seams->messages.isEmpty());
    }
};

// Supplies a main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSearchWindow)
#include "test_search_window.moc"
