// SPDX-License-Identifier: GPL-3.0-or-later
// Where a click lands when the learner answers by pointing: a country's land finds that country,
// sea and grey land find nothing or a small country's target, and every country gets a target
// of at least 12 pixels or is marked for a magnified view. Built on small hand-drawn pictures of
// country numbers, so that each fault shows as one wrong pixel.

#include <QTemporaryDir>
#include <QtTest>

#include "core/runtime_error.h"
#include "rules/detail_maps.h"
#include "rules/map_pointing.h"
#include "rules/pointing_targets.h"
#include "rules/region_panels.h"

namespace {

constexpr int kGrey = 255;

// A 60 × 40 picture: sea, a grey mainland of no quiz country, a large country 1 on it, a
// microstate 2 of 2 × 2 pixels off its coast, and a microstate 3 squeezed between countries 1
// and 4 where no 12-pixel square finds room.
QImage fixture() {
    QImage image(60, 40, QImage::Format_Grayscale8);
    image.fill(0);
    const auto fill = [&](const QRect& r, int value) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) image.scanLine(y)[x] = uchar(value);
    };
    fill(QRect(0, 0, 30, 40), kGrey);
    fill(QRect(2, 2, 20, 20), 1);
    fill(QRect(40, 10, 2, 2), 2);
    fill(QRect(2, 24, 20, 14), 4);
    fill(QRect(10, 22, 3, 2), 3);  // a strip between 1 and 4, its marker on it
    return image;
}

rules::PointingTargets fixtureTargets() {
    return rules::PointingTargets(
        rules::CountryIndex::fromImage(fixture(), 4, QStringLiteral("fixture.png")),
        {{1, QPoint(12, 12)}, {2, QPoint(40, 10)}, {3, QPoint(11, 22)}, {4, QPoint(12, 30)}});
}

}  // namespace

class TestPointingTargets : public QObject {
    Q_OBJECT

  private slots:
    void aClickOnLandFindsTheCountryDrawnThere() {
        const rules::PointingTargets targets = fixtureTargets();
        const QImage picture = fixture();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int value = picture.constScanLine(y)[x];
                if (value == 0 || value == kGrey) continue;
                QCOMPARE(targets.resolve(QPoint(x, y)),
                         (rules::Pointed{rules::Ground::Country, value}));
            }
        }
        // Sea and grey land apart, away from every target.
        QCOMPARE(targets.resolve(QPoint(55, 35)), (rules::Pointed{rules::Ground::Sea, 0}));
        QCOMPARE(targets.resolve(QPoint(25, 5)), (rules::Pointed{rules::Ground::OtherLand, 0}));
    }

    void eachCountryGetsATargetOfTwelvePixelsOrAMagnifier() {
        const rules::PointingTargets targets = fixtureTargets();
        using Kind = rules::PointingTarget::Kind;
        const rules::PointingTarget* large = targets.target(1);
        QCOMPARE(large->kind, Kind::OwnLand);
        QCOMPARE(large->landPixels, 400);
        QCOMPARE(large->size(), 20);
        const rules::PointingTarget* micro = targets.target(2);
        QCOMPARE(micro->kind, Kind::AroundMarker);
        QCOMPARE(micro->landPixels, 4);
        QCOMPARE(micro->size(), rules::kMinTargetPixels);
        QVERIFY(micro->square.contains(micro->centre));
        // The square lies over sea only, so it may find the microstate there...
        for (int y = micro->square.top(); y <= micro->square.bottom(); ++y)
            for (int x = micro->square.left(); x <= micro->square.right(); ++x)
                QCOMPARE(targets.resolve(QPoint(x, y)).country, 2);
        // ...and no further.
        QCOMPARE(targets.resolve(micro->square.topLeft() - QPoint(1, 0)).country, 0);
        QCOMPARE(targets.resolve(micro->square.bottomRight() + QPoint(0, 1)).country, 0);
        // Between two countries' land no square fits: the magnifier, and only its own strip
        // finds it.
        const rules::PointingTarget* crowded = targets.target(3);
        QCOMPARE(crowded->kind, Kind::NeedsMagnifier);
        QCOMPARE(crowded->size(), 0);
        QCOMPARE(crowded->landSquare, 2);
        QCOMPARE(crowded->magnification(), 6);  // its strip, 2 pixels high, enlarged to 12
        QCOMPARE(large->magnification(), 1);
        QCOMPARE(targets.resolve(QPoint(11, 23)).country, 3);
        QCOMPARE(targets.resolve(QPoint(11, 21)).country, 1);
        QCOMPARE(targets.resolve(QPoint(9, 22)), (rules::Pointed{rules::Ground::OtherLand, 0}));
    }

    void aTargetNeverReachesOverLandOrAnotherTarget() {
        // Two microstates 6 pixels apart on open sea next to grey land: their squares stay apart,
        // each holds its own marker, and neither covers the coast.
        QImage image(50, 30, QImage::Format_Grayscale8);
        image.fill(0);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 10; ++x) image.scanLine(y)[x] = kGrey;
        image.scanLine(10)[20] = 1;
        image.scanLine(10)[26] = 2;
        image.scanLine(12)[12] = 3;  // a drawn neighbour right beside them
        const rules::PointingTargets targets(
            rules::CountryIndex::fromImage(image, 3, QStringLiteral("two.png")),
            {{1, QPoint(20, 10)}, {2, QPoint(26, 10)}});
        const QRect a = targets.target(1)->square, b = targets.target(2)->square;
        QCOMPARE(targets.target(1)->kind, rules::PointingTarget::Kind::AroundMarker);
        QCOMPARE(targets.target(2)->kind, rules::PointingTarget::Kind::AroundMarker);
        QVERIFY(!a.intersects(b));
        QVERIFY(a.contains(QPoint(20, 10)) && b.contains(QPoint(26, 10)));
        QVERIFY(!a.contains(QPoint(12, 12)));
        QCOMPARE(targets.resolve(QPoint(12, 12)).country, 3);
        // A grey pixel beside a target is still grey land, not the sea.
        QCOMPARE(targets.resolve(QPoint(9, 0)), (rules::Pointed{rules::Ground::OtherLand, 0}));
    }

    void logicalPointsFromAnyScaleFallOnTheirPixel() {
        const rules::PointingTargets targets = fixtureTargets();
        const QRect square = targets.target(2)->square;
        // At 200 % one device pixel is half a logical one: the device pixel just inside the
        // left edge is the edge's pixel, the one just outside its neighbour.
        QCOMPARE(targets.resolve(QPointF(square.left() + 0.25, 15.0)).country, 2);
        QCOMPARE(targets.resolve(QPointF(square.left() - 0.25, 15.0)).country, 0);
        QCOMPARE(targets.resolve(QPointF(square.right() + 0.75, 15.0)).country, 2);
        QCOMPARE(targets.resolve(QPointF(square.right() + 1.25, 15.0)).country, 0);
        QCOMPARE(targets.resolve(QPointF(-0.25, 0.0)), (rules::Pointed{rules::Ground::Sea, 0}));
    }

    void thePictureOwnSmallTargetsCountButKeepWhatTheyCover() {
        // 64 + n: a small target of n over sea; 128 + n: over grey land.
        QImage image(20, 20, QImage::Format_Grayscale8);
        image.fill(0);
        image.scanLine(5)[5] = 64 + 1;
        image.scanLine(5)[6] = 128 + 1;
        image.scanLine(5)[7] = kGrey;
        const rules::CountryIndex index = rules::CountryIndex::fromImage(image, 1, "t.png");
        QCOMPARE(index.countryAt(5, 5), 1);
        QCOMPARE(index.countryAt(6, 5), 1);
        QCOMPARE(index.countryAt(7, 5), 0);
        QCOMPARE(index.groundAt(5, 5), rules::Ground::Sea);
        QCOMPARE(index.groundAt(6, 5), rules::Ground::OtherLand);
        QCOMPARE(index.drawnCountryAt(6, 5), 0);
        // No land drawn: the country's target is a square round its marker.
        const rules::PointingTargets targets(index, {{1, QPoint(5, 5)}});
        QCOMPARE(targets.target(1)->landPixels, 0);
        QCOMPARE(targets.target(1)->size(), rules::kMinTargetPixels);
    }

    void aMissingOrBrokenPictureIsRefusedByName_data() {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("told");
        QTest::newRow("inset missing")
            << QStringLiteral("america2_index.png") << QStringLiteral("見つかりません");
        QTest::newRow("map not a picture")
            << QStringLiteral("america_index.png") << QStringLiteral("不正");
        QTest::newRow("detail map of a foreign number")
            << QStringLiteral("panama_D_index.png") << QStringLiteral("番号 36");
    }
    void aMissingOrBrokenPictureIsRefusedByName() {
        QFETCH(QString, broken);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("detail")));
        // アメリカ with its 35 countries, each marker a pixel apart on the map or inset.
        QString layout = QStringLiteral("region\tindex\tstem\tpanel\tleft\ttop\twidth\theight\n");
        for (int i = 0; i < 35; ++i) {
            layout += QStringLiteral("アメリカ\t%1\ts%1\t%2\t%3\t15\t120\t120\n")
                          .arg(i)
                          .arg(rules::isInsetIsland(i) ? "inset" : "map")
                          .arg(15 * i);
        }
        const rules::MarkerLayout markers = rules::MarkerLayout::parse(layout, "markers.tsv");
        QImage blank(40, 30, QImage::Format_Grayscale8);
        blank.fill(0);
        QStringList files = {QStringLiteral("america_index.png"),
                             QStringLiteral("america2_index.png")};
        for (const auto& [key, literal] : rules::detailMaps(5))
            files << QStringLiteral("detail/") +
                         rules::countryIndexLiteral(literal).section(QLatin1Char('\\'), -1);
        for (const QString& file : files) {
            if (file.endsWith(broken)) {
                if (told == QStringLiteral("不正")) {
                    QFile text(dir.filePath(file));
                    QVERIFY(text.open(QIODevice::WriteOnly));
                    text.write("\x89PNG\r\n\x1a\n broken");
                } else if (told.startsWith(QStringLiteral("番号"))) {
                    QImage foreign = blank;
                    foreign.scanLine(3)[3] = 36;
                    QVERIFY(foreign.save(dir.filePath(file)));
                }
                continue;
            }
            QVERIFY(blank.save(dir.filePath(file)));
        }
        try {
            rules::RegionPointing::load(dir.path(), 5, markers);
            QFAIL("accepted");
        } catch (const core::RuntimeError& error) {
            QVERIFY2(error.description().contains(told), qPrintable(error.description()));
            QVERIFY2(error.description().contains(broken), qPrintable(error.description()));
        }
    }
};

QTEST_MAIN(TestPointingTargets)
#include "test_pointing_targets.moc"
