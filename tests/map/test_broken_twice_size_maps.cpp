// SPDX-License-Identifier: GPL-3.0-or-later
// A broken 2× map picture (cut short, or not twice its 1× picture) costs only its own message:
// the map, its inset or its detail map is drawn from the 1× picture, and the try or the search
// goes on as with a whole world (the plane flies, no second message). CTest runs this program
// at 200 % (QT_SCALE_FACTOR=2), where the 2× pictures are loaded; alone at 100 % it skips.

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "map/map_panels.h"
#include "map/plane_label.h"
#include "map/region_maps.h"
#include "rules/detail_maps.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "search/search_maps.h"
#include "search/search_panels.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/recorders.h"
#include "support/search_window_controls.h"
#include "support/search_window_fixture.h"
#include "support/test_world.h"
#include "ui/pictures.h"

using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::searchControls;
using testing_world::TestWorld;

namespace {

constexpr int kEurope = 3, kAmerica = 5;

// Breaks the 2× file of a picture of the world: cut in half, or one pixel too wide.
void breakTwiceSize(const TestWorld& world, const QString& literal, const QString& how) {
    const QString single = world.file(literal);
    const QString twice = ui::twiceSizeName(single);
    if (how == QLatin1String("cut")) {
        QImage picture(QImageReader(single).size() * 2, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(twice, "JPEG"));
        QFile file(twice);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
    } else {
        QImage picture(QImageReader(single).size() * 2 + QSize(1, 0), QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(twice, "PNG"));
    }
}

// The picture a label shows is its 1× file's, at that size.
void verifyDrawnFromSingle(const QLabel* label, const TestWorld& world, const QString& literal) {
    QVERIFY(!label->pixmap().isNull());
    QCOMPARE(label->pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(label->pixmap().size(), QImageReader(world.file(literal)).size());
}

}  // namespace

class TestBrokenTwiceSizeMaps : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;

    // The one message there is names the broken 2× file.
    void verifyOneMessageNaming(const testing_seams::Seams& seams, const QString& literal) {
        QCOMPARE(seams.messages.size(), 1);
        const QString twiceName = QFileInfo(ui::twiceSizeName(world->file(literal))).fileName();
        QVERIFY2(seams.messages.first().text.contains(twiceName),
                 qPrintable(seams.messages.first().text));
    }

  private slots:
    void initTestCase() {
        if (qGuiApp->devicePixelRatio() <= 1.0) QSKIP("the 2× pictures are loaded above 100 %");
    }
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
    }
    void cleanup() {
        testing_seams::reset();
        world.reset();
    }

    void aTryFliesOverTheSingleSizeMap_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("not twice the size") << QStringLiteral("size");
    }
    void aTryFliesOverTheSingleSizeMap() {
        QFETCH(QString, how);
        const QString literal = rules::regionPanels()[kEurope].mapLiteral;
        breakTwiceSize(*world, literal, how);
        MainWindowDriver d(*world);
        d.startTry(3, kEurope);
        verifyOneMessageNaming(*d.seams, literal);
        const map::RegionPanelWidgets& europe = d.w->maps->panels().region(kEurope);
        QVERIFY(europe.panel->isVisible());
        verifyDrawnFromSingle(europe.panel, *world, literal);
        // The flight is under way, and the next question's too.
        QVERIFY(mainControls(d.w)->Timer1->isActive());
        QVERIFY(d.w->maps->vars.planeImg && d.w->maps->vars.planeImg->isVisible());
        d.answer(d.expectedName());
        QVERIFY(mainControls(d.w)->Timer1->isActive());
        QCOMPARE(d.seams->messages.size(), 1);
    }

    void theInsetAndADetailMapAreDrawnFromTheirSingleSizePictures() {
        // パナマ (number 25) has a detail map.
        world->setRegion(kAmerica, TestWorld::numberedCountries(QStringLiteral("米"), 35));
        const QString inset = rules::americaInset().mapLiteral;
        const QString detail = rules::detailMapLiteral(kAmerica, 24);
        breakTwiceSize(*world, inset, QStringLiteral("cut"));
        breakTwiceSize(*world, detail, QStringLiteral("cut"));
        MainWindowDriver d(*world);
        d.startTry(3, kAmerica);
        verifyOneMessageNaming(*d.seams, inset);
        verifyDrawnFromSingle(d.w->maps->panels().picAmerica2(), *world, inset);
        while (d.expectedName() != QStringLiteral("米25") && mainControls(d.w)->Timer1->isActive())
            d.answer(d.expectedName());
        QCOMPARE(d.seams->messages.size(), 2);
        QVERIFY(d.seams->messages.last().text.contains(QStringLiteral("panama_D@2x.gif")));
        verifyDrawnFromSingle(d.w->maps->panels().region(kAmerica).detail, *world, detail);
        QVERIFY(mainControls(d.w)->Timer1->isActive());
    }

    void theSearchShowsTheSingleSizeMapAndTheFlag() {
        const QString literal = search::searchPanels()[kEurope].mapLiteral;
        breakTwiceSize(*world, literal, QStringLiteral("cut"));
        testing_seams::Seams& seams = testing_seams::install();
        std::unique_ptr<search::frmData> details;
        std::unique_ptr<search::frmKensaku> w;
        QVERIFY(openSearchWindow(world->path(), details, w));
        QTest::mouseClick(searchControls(w)->txtKunimei, Qt::LeftButton);
        searchControls(w)->txtKunimei->setText(QStringLiteral("チェコ"));
        searchControls(w)->cmdOK->click();
        verifyOneMessageNaming(seams, literal);
        QLabel* panel = w->maps().region(kEurope).panel;
        QVERIFY(panel->isVisible());
        verifyDrawnFromSingle(panel, *world, literal);
        QVERIFY(!searchControls(w)->picFlag->pixmap().isNull());
        QCOMPARE(searchControls(w)->txtKuniSeisiki->text(), QStringLiteral("チェコ共和国"));
        w->Timer3->stop();
    }
};

QTEST_MAIN(TestBrokenTwiceSizeMaps)
#include "test_broken_twice_size_maps.moc"
