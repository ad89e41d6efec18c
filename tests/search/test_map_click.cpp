// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a country by a click on the search window's maps, on the test world: its maps carry
// beside them pictures of country numbers in which every marker's rectangle holds its country
// (support/map_fixture.h). Clicks are real mouse events on the window, so the picture on top
// at that point (a panel, a detail picture, the inset) is the one that answers. Also the region
// buttons that show a map without a search, and the input-method echo between the two boxes.
// CTest runs it at 100 % and at 200 % (QT_SCALE_FACTOR=2), where the window draws the maps' 2×
// pictures and a click still lands on the pixel of the 1× numbers under it.

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "data/country_data.h"
#include "rules/detail_maps.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "search/region_map_buttons.h"
#include "search/search_maps.h"
#include "support/map_fixture.h"
#include "support/recorders.h"
#include "support/search_window_controls.h"
#include "support/search_window_fixture.h"
#include "support/test_world.h"
#include "ui/button_roles.h"
#include "ui/pictures.h"
#include "ui/shape.h"
#include "ui/twips.h"

using testing_world::searchControls;
using testing_world::TestWorld;

namespace {

constexpr int kAsia = 0, kEurope = 3, kAmerica = 5;

bool showsPicture(const QLabel* label) {
    return !label->pixmap().isNull();
}

// The 2× pictures of the maps, the inset and the detail maps, as the world has them.
void writeTwiceSizeMaps(const QString& dir) {
    const auto twice = [&](const QString& literal, QSize size) {
        testing_world::writePicture(dir, ui::twiceSizeName(literal), size * 2,
                                    QColor(250, 240, 200));
    };
    for (int r = 0; r < core::kRegionCount; ++r) {
        const rules::RegionPanel& panel = rules::regionPanels()[r];
        twice(panel.mapLiteral, QSize(ui::tw(panel.width), ui::tw(panel.height)));
        for (const auto& [key, literal] : rules::detailMaps(r))
            twice(literal, testing_world::kDetailPictureSize);
    }
    const rules::InsetPanel& inset = rules::americaInset();
    twice(inset.mapLiteral, QSize(ui::tw(inset.width), ui::tw(inset.height)));
}

double expectedPixelRatio() {
    return qGuiApp->devicePixelRatio() > 1.0 ? 2.0 : 1.0;
}

}  // namespace

class TestMapClick : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<search::frmData> details;
    std::unique_ptr<search::frmKensaku> w;
    testing_seams::Seams* seams = nullptr;

    bool tryRuns = false;  // what the window is told of the main window's try

    void open() {
        tryRuns = false;
        QVERIFY(openSearchWindow(world->path(), details, w, [this] { return tryRuns; }));
    }

    QLabel* panel(int region) { return w->maps().region(region).panel; }
    QLabel* inset() { return w->maps().picAmerica2(); }
    QLabel* detail(int region) { return w->maps().region(region).detail; }

    // A pixel of a picture, in the window: the click lands on whatever lies on top there.
    QPoint inWindow(QLabel* picture, QPoint pixel) { return picture->mapTo(w.get(), pixel); }
    void clickAt(QLabel* picture, QPoint pixel) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, inWindow(picture, pixel));
    }
    // The cursor the window shows with the mouse over a pixel.
    Qt::CursorShape cursorAt(QLabel* picture, QPoint pixel) {
        const QPoint at = inWindow(picture, pixel);
        QTest::mouseMove(w->windowHandle(), at);
        QWidget* under = w->childAt(at);
        return (under ? under : w.get())->cursor().shape();
    }

    void searchByName(const QString& text) {
        QTest::mouseClick(searchControls(w)->txtKunimei, Qt::LeftButton);
        searchControls(w)->txtKunimei->setText(text);
        searchControls(w)->cmdOK->click();
    }

    // The window's state: nothing found, whatever map shows.
    void verifyNothingFound() {
        QVERIFY(searchControls(w)->txtKunimei->text().isEmpty() &&
                searchControls(w)->txtSyutomei->text().isEmpty());
        QVERIFY(searchControls(w)->txtKuniSeisiki->isHidden());
        QCOMPARE(w->blinkMarker(), nullptr);
        QVERIFY(!w->Timer3->isActive());
        QVERIFY(!showsPicture(searchControls(w)->picFlag));
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdOK);
        QVERIFY(!rules::state().rsSearch->isFiltered());
    }

  private slots:
    void initTestCase() {
        // The 200 % run must be one: else every picture would be the 1× one.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
            QCOMPARE(qGuiApp->devicePixelRatio(), 2.0);
    }
    void init() {
        rules::resetState();
        seams = &testing_seams::install();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        writeTwiceSizeMaps(world->path());
    }
    void cleanup() {
        w.reset();
        details.reset();
        testing_seams::reset();
        rules::resetState();
        world.reset();
    }

    void aRegionButtonShowsItsMapWithNothingFound() {
        open();
        for (int r = 0; r < core::kRegionCount; ++r) QVERIFY(panel(r)->isHidden());
        QCOMPARE(w->regionButtons().cmdChizu[kEurope]->text(), QStringLiteral("ヨーロッパ"));
        // Enter presses the region button that has the focus.
        w->regionButtons().cmdChizu[kEurope]->setFocus();
        QTest::keyClick(w->regionButtons().cmdChizu[kEurope], Qt::Key_Return);
        QVERIFY(seams->messages.isEmpty());
        QVERIFY(panel(kEurope)->isVisible() && showsPicture(panel(kEurope)));
        for (ui::Shape* marker : w->maps().region(kEurope).markers) QVERIFY(marker->isHidden());
        verifyNothingFound();

        // A country shown is reset first; the reset also takes the explored map away.
        searchByName(QStringLiteral("日本"));
        w->regionButtons().cmdChizu[kAmerica]->click();
        verifyNothingFound();
        QVERIFY(panel(kAsia)->isHidden() && panel(kEurope)->isHidden());
        QVERIFY(panel(kAmerica)->isVisible());
        QVERIFY(inset()->isVisible() && showsPicture(inset()));  // the islands come with it
        searchControls(w)->cmdReset->click();
        QVERIFY(panel(kAmerica)->isHidden() && inset()->isHidden());
    }

    void aClickOnACountryFindsItAsTypingItsNameWould() {
        world->setRegion(kAsia, TestWorld::numberedCountries(QStringLiteral("亜"), 9));
        open();
        w->regionButtons().cmdChizu[kAsia]->click();
        QCOMPARE(panel(kAsia)->pixmap().devicePixelRatio(), expectedPixelRatio());
        const QPoint second = testing_world::markerCentrePixel(1);
        QCOMPARE(cursorAt(panel(kAsia), second), Qt::PointingHandCursor);
        QTest::mouseClick(searchControls(w)->txtSyutomei,
                          Qt::LeftButton);  // the capital option selected
        clickAt(panel(kAsia), second);
        QVERIFY(seams->messages.isEmpty());
        QVERIFY(searchControls(w)->Opt1[0]->isChecked());
        QCOMPARE(searchControls(w)->txtKunimei->text(), QStringLiteral("亜2"));
        QCOMPARE(searchControls(w)->txtSyutomei->text(), QStringLiteral("亜2市"));
        QVERIFY(searchControls(w)->txtKuniSeisiki->isVisible());
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("亜2国"));
        QCOMPARE(w->blinkMarker(), w->maps().region(kAsia).markers[1]);
        QVERIFY(w->Timer3->isActive());
        QVERIFY(showsPicture(searchControls(w)->picFlag));
        QCOMPARE(w->roles().defaultButton(), searchControls(w)->cmdReset);
        QCOMPARE(rules::state().rsSearch->recordCount(), 1);  // 詳細データ opens for it

        // A small country's detail map answers for its country; the map around it for others.
        searchByName(QStringLiteral("亜8"));
        QVERIFY(showsPicture(detail(kAsia)));
        QCOMPARE(detail(kAsia)->pixmap().devicePixelRatio(), expectedPixelRatio());
        clickAt(panel(kAsia), testing_world::markerCentrePixel(0));
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("亜1国"));
        QVERIFY(showsPicture(detail(kAsia)));  // 亜1 has none: 亜8's stays
        clickAt(detail(kAsia), detail(kAsia)->rect().center());
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("亜8国"));
        QCOMPARE(w->blinkMarker(), w->maps().region(kAsia).markers[7]);
        QVERIFY(seams->messages.isEmpty());
    }

    void aClickOnAnIslandOfTheInsetFindsIt() {
        world->setRegion(kAmerica, TestWorld::numberedCountries(QStringLiteral("米"), 35));
        open();
        w->regionButtons().cmdChizu[kAmerica]->click();
        QCOMPARE(inset()->pixmap().devicePixelRatio(), expectedPixelRatio());
        clickAt(inset(), testing_world::markerCentrePixel(13));
        QVERIFY(seams->messages.isEmpty());
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("米14国"));
        QCOMPARE(w->blinkMarker(), w->maps().region(kAmerica).markers[13]);
        QCOMPARE(w->blinkMarker()->parentWidget(), inset());
        QVERIFY(inset()->isVisible());
        // A mainland country found by a click takes the inset away, as its search does.
        clickAt(panel(kAmerica), testing_world::markerCentrePixel(0));
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("米1国"));
        QVERIFY(inset()->isHidden());
    }

    // Sea and land of no quiz country hold no number; a number of a country that the table
    // lacks is land of no quiz country too; during a try no click finds anything.
    void clicksThatFindNothing_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("duringATry");
        QTest::newRow("sea") << QPoint(2, 2) << false;
        QTest::newRow("between two countries")
            << (testing_world::markerCentrePixel(0) + testing_world::markerCentrePixel(1)) / 2
            << false;
        QTest::newRow("a country the table lacks") << testing_world::markerCentrePixel(10) << false;
        QTest::newRow("a country during a try") << testing_world::markerCentrePixel(1) << true;
    }
    void clicksThatFindNothing() {
        QFETCH(QPoint, pixel);
        QFETCH(bool, duringATry);
        open();  // アジア has four countries
        w->regionButtons().cmdChizu[kAsia]->click();
        tryRuns = duringATry;
        QVERIFY(cursorAt(panel(kAsia), pixel) != Qt::PointingHandCursor);
        clickAt(panel(kAsia), pixel);
        QVERIFY(seams->messages.isEmpty());
        verifyNothingFound();
        QVERIFY(panel(kAsia)->isVisible());
        QCOMPARE(cursorAt(panel(kAsia), testing_world::markerCentrePixel(1)),
                 duringATry ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

    // The mouse resting on a country shows its short name, as Qt asks the picture under it for
    // a tooltip after a while; on the sea, or during a try, nothing shows.
    void restingOnACountryShowsItsShortName() {
        world->setRegion(kAmerica, TestWorld::numberedCountries(QStringLiteral("米"), 35));
        open();
        w->regionButtons().cmdChizu[kAmerica]->click();
        const auto restOn = [&](QLabel* picture, QPoint pixel) {
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
            QTest::mouseMove(w->windowHandle(), inWindow(picture, pixel));
        };
        restOn(panel(kAmerica), testing_world::markerCentrePixel(0));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("米1"));
        restOn(inset(), testing_world::markerCentrePixel(13));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("米14"));
        searchByName(QStringLiteral("米25"));  // with its detail map
        QVERIFY(showsPicture(detail(kAmerica)));
        restOn(detail(kAmerica), detail(kAmerica)->rect().center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("米25"));
        QVERIFY(seams->messages.isEmpty());

        // Asked at once, as Qt's tooltip timer would ask, where no tip may show.
        const auto askAt = [&](QLabel* picture, QPoint pixel) {
            restOn(picture, pixel);
            const QPoint at = inWindow(picture, pixel);
            QWidget* under = w->childAt(at);
            QHelpEvent ask(QEvent::ToolTip, under->mapFrom(w.get(), at), w->mapToGlobal(at));
            QCoreApplication::sendEvent(under, &ask);
            return QToolTip::isVisible();
        };
        QVERIFY(askAt(panel(kAmerica), testing_world::markerCentrePixel(0)));  // the same ask
        QVERIFY(!askAt(panel(kAmerica), QPoint(2, 2)));                        // the sea
        tryRuns = true;
        QVERIFY(!askAt(panel(kAmerica), testing_world::markerCentrePixel(0)));
        QVERIFY(!askAt(inset(), testing_world::markerCentrePixel(13)));
    }

    void aMissingOrBadIndexPictureIsToldAndLeavesTheMapInert_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("見つかりません");
        QTest::newRow("other size") << QStringLiteral("size") << QStringLiteral("大きさ");
        QTest::newRow("a number of no country")
            << QStringLiteral("number") << QStringLiteral("番号 200");
    }
    void aMissingOrBadIndexPictureIsToldAndLeavesTheMapInert() {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        const QString literal = QStringLiteral("\\asia_index.png");
        if (fault == QLatin1String("missing")) {
            world->removeFile(literal);
        } else {
            const QSize mapSize = QImage(world->file(QStringLiteral("\\asia.jpg"))).size();
            QImage image(fault == QLatin1String("size") ? QSize(10, 10) : mapSize,
                         QImage::Format_Grayscale8);
            image.fill(fault == QLatin1String("size") ? 1 : 200);
            QVERIFY(image.save(world->file(literal), "PNG"));
        }
        open();
        searchByName(QStringLiteral("日本"));
        // The country is found and shown all the same.
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY2(seams->messages.first().text.contains(told),
                 qPrintable(seams->messages.first().text));
        QVERIFY(seams->messages.first().text.contains(QStringLiteral("asia_index.png")));
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("日本国"));
        clickAt(panel(kAsia), testing_world::markerCentrePixel(1));
        QCOMPARE(searchControls(w)->txtKunimei->text(), QStringLiteral("日本"));
        QCOMPARE(seams->messages.size(), 1);
    }

    // Under ibus a conversion left uncommitted in the name box is committed by Qt as the focus
    // moves to the capital box, and once more by the daemon into the box that has the focus.
    void aConversionLeftInTheNameBoxDoesNotComeBackInTheCapitalBox() {
        open();
        auto send = [](QWidget* box, const QString& preedit, const QString& commit) {
            QInputMethodEvent event(preedit, {});
            event.setCommitString(commit);
            QCoreApplication::sendEvent(box, &event);
        };
        send(searchControls(w)->txtKunimei, QStringLiteral("にほん"), QString());
        send(searchControls(w)->txtKunimei, QStringLiteral("日本"), QString());
        send(searchControls(w)->txtKunimei, QString(), QStringLiteral("日本"));
        QTest::mouseClick(searchControls(w)->txtSyutomei, Qt::LeftButton);
        QVERIFY(searchControls(w)->Opt1[1]->isChecked());
        send(QApplication::focusWidget(), QString(), QStringLiteral("日本"));
        QCOMPARE(searchControls(w)->txtSyutomei->text(), QString());
        QCOMPARE(searchControls(w)->txtKunimei->text(), QString());
    }
};

QTEST_MAIN(TestMapClick)
#include "test_map_click.moc"
