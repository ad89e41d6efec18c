// SPDX-License-Identifier: GPL-3.0-or-later
// The layer that takes 位置当て問題's clicks, over the bundled world's maps: clicks are read in
// logical pixels of the picture under them (run also at 200 %), the American inset lies over
// the map, and resting near a crowd of tiny countries opens the magnified view, whose clicks
// find the country drawn under the pointer there.

#include <QLabel>
#include <QtTest>

#include "map/map_panels.h"
#include "map/pointing_pad.h"
#include "rules/map_pointing.h"
#include "rules/marker_layout.h"
#include "rules/region_panels.h"
#include "ui/pictures.h"
#include "ui/twips.h"

namespace {

constexpr int kEurope = 3;
constexpr int kVatican = 29;

struct Stage {
    QWidget client;
    map::MapPanels panels{&client};
    rules::RegionPointing pointing;
    std::vector<map::PointedSpot> pointed;

    explicit Stage(int region)
        : pointing(rules::RegionPointing::load(TERRAVIA_WORLD_DIR, region,
                                               rules::MarkerLayout::load(TERRAVIA_WORLD_DIR))) {
        client.resize(ui::tw(13095), ui::tw(10155));
        const rules::RegionPanel& table = rules::regionPanels()[region];
        QLabel* map = panels.region(region).panel;
        map->setPixmap(ui::loadDataMap(&client, TERRAVIA_WORLD_DIR, table.mapLiteral));
        map->resize(map->pixmap().deviceIndependentSize().toSize());
        panels.region(region).setShown(true);
        if (region == rules::kInsetRegion) {
            QLabel* inset = panels.picAmerica2();
            inset->setPixmap(
                ui::loadDataMap(&client, TERRAVIA_WORLD_DIR, rules::americaInset().mapLiteral));
            inset->resize(inset->pixmap().deviceIndependentSize().toSize());
            panels.setInsetShown(true);
        }
        pad()->onPointed = [this](const map::PointedSpot& spot) { pointed.push_back(spot); };
        pad()->start(region, &pointing);
        client.show();
    }
    map::PointingPad* pad() const { return panels.pointingPad(); }
    QPoint onMap(int region, QPoint pixel) const {
        return panels.region(region).panel->geometry().topLeft() + pixel;
    }
};

// The pixel of a country's land nearest the middle of its land.
QPoint landOf(const rules::CountryIndex& index, int country) {
    std::vector<QPoint> land;
    for (int y = 0; y < index.size().height(); ++y)
        for (int x = 0; x < index.size().width(); ++x)
            if (index.drawnCountryAt(x, y) == country) land.emplace_back(x, y);
    if (land.empty()) return {};
    QPointF middle;
    for (const QPoint& p : land) middle += p;
    middle /= qreal(land.size());
    return *std::min_element(land.begin(), land.end(), [&](QPoint a, QPoint b) {
        return QLineF(a, middle).length() < QLineF(b, middle).length();
    });
}

}  // namespace

class TestPointingPad : public QObject {
    Q_OBJECT

  private slots:
    // A click anywhere on the map tells the picture's logical pixel, whatever the scale.
    void aClickIsReadInTheMapsLogicalPixels() {
        Stage stage(kEurope);
        QTest::mouseClick(stage.pad(), Qt::LeftButton, {}, stage.onMap(kEurope, QPoint(100, 50)));
        QCOMPARE(stage.pointed.size(), std::size_t(1));
        QCOMPARE(stage.pointed[0].surface, rules::MapSurface::RegionMap);
        QCOMPARE(stage.pointed[0].logical, QPointF(100, 50));
        QVERIFY(!stage.pointed[0].magnified);
        // Outside every picture: nothing is told.
        QTest::mouseClick(stage.pad(), Qt::LeftButton, {}, QPoint(stage.client.width() - 2, 2));
        QCOMPARE(stage.pointed.size(), std::size_t(1));
    }

    void theInsetLiesOverTheAmericaMap() {
        Stage stage(rules::kInsetRegion);
        const QPoint insetAt = stage.panels.picAmerica2()->geometry().topLeft();
        const std::optional<map::PointedSpot> spot =
            stage.pad()->spotAt(QPointF(insetAt + QPoint(60, 70)));
        QVERIFY(spot);
        QCOMPARE(spot->surface, rules::MapSurface::Inset);
        QCOMPARE(spot->logical, QPointF(60, 70));
        stage.panels.setInsetShown(false);
        QCOMPARE(stage.pad()->spotAt(QPointF(insetAt + QPoint(60, 70)))->surface,
                 rules::MapSurface::RegionMap);
    }

    // Resting on the Vatican opens the view as large as it needs; a click there finds what is
    // drawn under the pointer, and one two enlarged pixels aside what is drawn two pixels
    // aside, so no click finds a country other than the one drawn under it.
    void theMagnifiedViewFindsTheCountryDrawnUnderThePointer() {
        Stage stage(kEurope);
        const rules::PointingTargets& map = stage.pointing.regionMap();
        QCOMPARE(map.target(kVatican)->kind, rules::PointingTarget::Kind::NeedsMagnifier);
        const QPoint vatican = landOf(map.index(), kVatican);
        const QPoint at = stage.onMap(kEurope, vatican);
        QTest::mouseMove(stage.pad(), at);
        QVERIFY(stage.pad()->magnifierOpen());
        const int zoom = stage.pad()->magnification();
        QVERIFY(zoom >= map.target(kVatican)->magnification());
        QVERIFY(stage.pad()->magnifierView().contains(at));

        QTest::mouseClick(stage.pad(), Qt::LeftButton, {}, at);
        QCOMPARE(stage.pointed.size(), std::size_t(1));
        QVERIFY(stage.pointed[0].magnified);
        QCOMPARE(map.drawnAt(stage.pointed[0].logical),
                 (rules::Pointed{rules::Ground::Country, kVatican}));
        QVERIFY(!stage.pad()->magnifierOpen());  // a click closes it

        const QPoint away = stage.onMap(kEurope, QPoint(5, 5));
        for (const QPoint aside : {QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)}) {
            QTest::mouseMove(stage.pad(), away);
            QTest::mouseMove(stage.pad(), at);
            QVERIFY(stage.pad()->magnifierOpen());
            QTest::mouseClick(stage.pad(), Qt::LeftButton, {}, at + aside * zoom);
            QCOMPARE(QPoint(int(std::floor(stage.pointed.back().logical.x())),
                            int(std::floor(stage.pointed.back().logical.y()))),
                     vatican + aside);
        }
        // Far from any crowd, no view opens.
        QTest::mouseMove(stage.pad(), away);
        QVERIFY(!stage.pad()->magnifierOpen());
    }
};

QTEST_MAIN(TestPointingPad)
#include "test_pointing_pad.moc"
