// SPDX-License-Identifier: GPL-3.0-or-later
// Answering by pointing on the bundled world/: every country can be hit (a target of at least
// 12 logical pixels, or marked for a magnified view), no click finds a country other than the
// one drawn under it, and for the 20 smallest countries a click one device pixel inside the
// target's edge finds the country while one outside does not, at 100 % and 200 %. Prints the
// table of those 20. TERRAVIA_WORLD_DIR in the environment checks another folder laid out like it.

#include <QtTest>
#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "rules/detail_maps.h"
#include "rules/map_pointing.h"
#include "rules/marker_layout.h"

namespace {

// Resolves clicks over the map pictures of the data folder and compares the answers with the
// country drawn at each pixel. initTestCase() loads the marker layout, builds the pointing data of
// each region from it and then lists the pictures, whose pointers lead into that data, so regions
// must not change afterwards. One case goes through the pixels of each picture; the other two go
// from a country to the surface its marker stands on and to its target there. Countries are
// numbered from 1, with 0 for none drawn, while marker vectors start at 0, hence the n - 1 in the
// lookups.
QString worldDir() {
    const QByteArray override = qgetenv("TERRAVIA_WORLD_DIR");
    return override.isEmpty() ? QStringLiteral(TERRAVIA_WORLD_DIR)
                              : QString::fromLocal8Bit(override);
}

// targets is borrowed from an entry of regions and is not owned here.
struct Picture {
    int region;
    QString name;
    const rules::PointingTargets* targets;
};

// What a click found, for the table.
QString told(const rules::Pointed& p, const std::vector<rules::MarkerRect>& markers) {
    // Sea and other land return at once, so the lookup after the switch runs for a country alone,
    // whose number is then at least 1.
    switch (p.ground) {
        case rules::Ground::Sea:
            return QStringLiteral("海");
        case rules::Ground::OtherLand:
            return QStringLiteral("出題外の陸");
        case rules::Ground::Country:
            break;
    }
    return markers.at(p.country - 1).stem;
}

}  // namespace

class TestPointingWorld : public QObject {
    Q_OBJECT

    rules::MarkerLayout layout;
    // Filled completely before the list of pictures is started, because a later push_back could
    // move the entries and leave the pointers dangling.
    std::vector<rules::RegionPointing> regions;
    // For each region in turn: its map, its inset if it has one, then its detail maps.
    std::vector<Picture> pictures;

  private slots:
    void initTestCase() {
        // Must come first, since loading a region's pointing data takes the layout as input.
        layout = rules::MarkerLayout::load(worldDir());
        for (int r = 0; r < core::kRegionCount; ++r)
            regions.push_back(rules::RegionPointing::load(worldDir(), r, layout));
        for (const rules::RegionPointing& p : regions) {
            pictures.push_back({p.region(), QStringLiteral("map"), &p.regionMap()});
            // inset() is null for a region without one, and such a region adds no inset entry.
            if (p.inset()) pictures.push_back({p.region(), QStringLiteral("inset"), p.inset()});
            for (const auto& [key, literal] : rules::detailMaps(p.region()))
                pictures.push_back({p.region(), literal, p.detailMap(key)});
        }
    }

    // Compares resolve() with the drawn country at each pixel, then checks the squares themselves,
    // since a square that covered foreign land or another square would make a click ambiguous.
    void noClickFindsACountryOtherThanTheOneDrawn() {
        for (const Picture& picture : pictures) {
            const rules::PointingTargets& t = *picture.targets;
            const QSize size = t.index().size();
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const int drawn = t.index().drawnCountryAt(x, y);
                    // Where no country is drawn, a click may still find one through the square
                    // round its marker, so these pixels have no single right answer here.
                    if (drawn == 0) continue;
                    const rules::Pointed found = t.resolve(QPoint(x, y));
                    if (found.country != drawn) {
                        // The two strings are passed in one arg() call, which fills both places in
                        // a single pass, so a percent sign in a name is not taken for a
                        // placeholder.
                        QFAIL(
                            qPrintable(QStringLiteral("%1 %2 (%3, %4): %5 drawn, %6 found")
                                           .arg(core::regions()[picture.region].table, picture.name)
                                           .arg(x)
                                           .arg(y)
                                           .arg(drawn)
                                           .arg(found.country)));
                    }
                }
            }
            // The squares round markers hold no other land and no other square.
            for (const rules::PointingTarget& a : t.targets()) {
                if (a.kind != rules::PointingTarget::Kind::AroundMarker) continue;
                // Round the marker's centre, or reaching the country's land from beside it.
                bool reaches = a.square.contains(a.centre);
                // Looks for a pixel of the country's land only if the square misses the marker's
                // centre, and stops at the first one found. bottom() and right() are inclusive in
                // QRect: a square with top 10 and height 12 ends at row 21, hence the <=.
                for (int y = a.square.top(); !reaches && y <= a.square.bottom(); ++y)
                    for (int x = a.square.left(); !reaches && x <= a.square.right(); ++x)
                        reaches = t.index().drawnCountryAt(x, y) == a.country;
                QVERIFY(reaches);
                // Equal country numbers are let through first, which also keeps a square from
                // being compared with itself.
                for (const rules::PointingTarget& b : t.targets())
                    QVERIFY(a.country == b.country ||
                            b.kind != rules::PointingTarget::Kind::AroundMarker ||
                            !a.square.intersects(b.square));
                // Each pixel of the square must show either no country or the square's own.
                for (int y = a.square.top(); y <= a.square.bottom(); ++y)
                    for (int x = a.square.left(); x <= a.square.right(); ++x)
                        QVERIFY(t.index().drawnCountryAt(x, y) == 0 ||
                                t.index().drawnCountryAt(x, y) == a.country);
            }
        }
    }

    // Each country must have a target on the surface where its marker stands: one that is large
    // enough as it is, or one that becomes large enough when magnified.
    void everyCountryHasATargetOrTheMagnifier() {
        QStringList magnified;
        for (const rules::RegionPointing& p : regions) {
            const auto& markers = layout.region(p.region());
            for (int n = 1; n <= int(markers.size()); ++n) {
                const rules::PointingTargets* picture = p.markerSurface(n);
                QVERIFY2(picture, qPrintable(markers[n - 1].stem));
                // Dereferenced without a check, so the surface holding a country's marker must
                // also have a target for that country.
                const rules::PointingTarget& t = *picture->target(n);
                if (t.kind == rules::PointingTarget::Kind::NeedsMagnifier) {
                    magnified << QStringLiteral("%1 %2 %3 (%4 px, square of %5, ×%6)")
                                     .arg(core::regions()[p.region()].table)
                                     .arg(n)
                                     .arg(markers[n - 1].stem)
                                     .arg(t.landPixels)
                                     .arg(t.landSquare)
                                     .arg(t.magnification());
                    // With a minimum of 12 pixels, land that fits a square of 3 needs a
                    // magnification of at least 4.
                    QVERIFY(t.landSquare * t.magnification() >= rules::kMinTargetPixels);
                    continue;
                }
                QVERIFY(t.size() >= rules::kMinTargetPixels);
                // Where the marker stands, the learner finds the country.
                if (t.kind == rules::PointingTarget::Kind::AroundMarker)
                    QCOMPARE(picture->resolve(t.centre).country, n);
            }
        }
        // Printed even when the list is empty, so the log shows that the question was asked.
        // noquote() leaves out the quotation marks and escapes that QDebug puts round strings.
        qInfo().noquote() << "needing a magnified view:"
                          << (magnified.isEmpty() ? QStringLiteral("none") : magnified.join(", "));
    }

    void theTwentySmallestAreHitInsideTheirEdgeAndMissedOutside() {
        // Both pointers are borrowed from regions, which outlives this case.
        struct Row {
            int region, country;
            QString picture;
            const rules::PointingTargets* targets;
            const rules::PointingTarget* target;
        };
        // Starts with a row for each country, because the smallest can be picked only after all of
        // them are known.
        std::vector<Row> rows;
        for (const rules::RegionPointing& p : regions) {
            for (int n = 1; n <= int(layout.region(p.region()).size()); ++n) {
                const rules::PointingTargets* picture = p.markerSurface(n);
                rows.push_back(
                    {p.region(), n,
                     picture == p.inset() ? QStringLiteral("inset") : QStringLiteral("map"),
                     picture, picture->target(n)});
            }
        }
        // A stable sort leaves countries with equal land in region and number order, so the
        // printed table is the same on each run.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.target->landPixels < b.target->landPixels;
        });
        // Only cuts the list down; it relies on there being at least 20 countries, as added rows
        // would have null pointers.
        rows.resize(20);

        QStringList table;
        table << QStringLiteral(
            "| # | 地域 | 番号 | 国 | 図 | 陸の画素 | 的 | 的の一辺 (論理 px) | 100 % (装置 px) | "
            "200 % (装置 px) | 中心を通る幅 × 高さ (論理 px) | 縁の 1 装置 px 内側 | "
            "縁の 1 装置 px 外側 (上, 下, 左, 右) |");
        table << QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|---|---|");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const auto& markers = layout.region(row.region);
            const rules::PointingTarget& t = *row.target;
            // inside and outside stay empty for a country that needs the magnifier, and the table
            // then shows a dash for them.
            QString kind, inside, outside, across = QStringLiteral("—");
            if (t.kind == rules::PointingTarget::Kind::NeedsMagnifier) {
                kind = QStringLiteral("拡大表示が要る");
            } else {
                kind = t.kind == rules::PointingTarget::Kind::OwnLand ? QStringLiteral("自国の陸")
                                                                      : QStringLiteral("印の周り");
                // The edge along the square's middle row and column: as far as the clicks
                // find the country (the square, and its land where that goes on beyond it).
                const QPoint mid = t.square.center();
                // The walks below start from mid and stop at the first neighbour that no longer
                // finds the country. If row 15 still finds it and row 14 does not, the top edge is
                // 15.
                const auto finds = [&](QPoint at) {
                    return row.targets->resolve(at).country == row.country;
                };
                QRect edge;
                QPoint p = mid;
                while (finds(p - QPoint(0, 1))) p.ry() -= 1;
                // Each setter moves one side and leaves the other three alone, so the rectangle is
                // complete only after the fourth walk.
                edge.setTop(p.y());
                p = mid;
                while (finds(p + QPoint(0, 1))) p.ry() += 1;
                edge.setBottom(p.y());
                p = mid;
                while (finds(p - QPoint(1, 0))) p.rx() -= 1;
                edge.setLeft(p.x());
                p = mid;
                while (finds(p + QPoint(1, 0))) p.rx() += 1;
                edge.setRight(p.x());
                // Measured on what the clicks really reach, so a square that looks large enough
                // but is partly taken by something else fails here.
                QVERIFY(edge.width() >= rules::kMinTargetPixels);
                QVERIFY(edge.height() >= rules::kMinTargetPixels);
                across = QStringLiteral("%1 × %2").arg(edge.width()).arg(edge.height());
                QStringList outsideFound;
                for (const double scale : {1.0, 2.0}) {
                    // Puts the test points on the centres of device pixels. With the top edge at
                    // 15, the points are 15.5 and 14.5 at 100 %, and 15.25 and 14.75 at 200 %, one
                    // device pixel apart each time.
                    const double d = 0.5 / scale;  // half a device pixel in logical pixels
                    // The middle of the logical pixel, so that only the coordinate across the edge
                    // is close to a border.
                    const double cx = mid.x() + 0.5, cy = mid.y() + 0.5;
                    // bottom() names the last row inside, so its far border lies 1 further: a last
                    // row of 26 ends at 27.0.
                    const double top = edge.top(), bottom = edge.bottom() + 1.0;
                    const double left = edge.left(), right = edge.right() + 1.0;
                    // The order top, bottom, left, right is the same in both arrays and in the
                    // heading of the table's last column.
                    const QPointF in[4] = {
                        {cx, top + d}, {cx, bottom - d}, {left + d, cy}, {right - d, cy}};
                    const QPointF out[4] = {
                        {cx, top - d}, {cx, bottom + d}, {left - d, cy}, {right + d, cy}};
                    for (int side = 0; side < 4; ++side) {
                        QCOMPARE(row.targets->resolve(in[side]).country, row.country);
                        const rules::Pointed beyond = row.targets->resolve(out[side]);
                        // Beyond the edge anything but this country will do: sea, other land or a
                        // neighbour.
                        QVERIFY2(beyond.country != row.country,
                                 qPrintable(QStringLiteral("%1 side %2 at %3 %")
                                                .arg(markers[row.country - 1].stem)
                                                .arg(side)
                                                .arg(scale * 100)));
                        // Collected at 100 % alone, so the table shows four findings for a row and
                        // not eight.
                        if (scale == 1.0) outsideFound << told(beyond, markers);
                    }
                }
                inside = QStringLiteral("%1 (4 辺とも)").arg(markers[row.country - 1].stem);
                outside = outsideFound.join(QStringLiteral(", "));
            }
            const QString size = t.size() ? QString::number(t.size()) : QStringLiteral("—");
            // Called on the spot with a scale of 1. A size of 0 means there is nothing to click
            // without the magnifier and becomes a dash. One arg() fills both %1 places, so 12
            // gives "12 × 12".
            const QString device = [&](int scale) {
                return t.size() ? QStringLiteral("%1 × %1").arg(t.size() * scale)
                                : QStringLiteral("—");
            }(1);
            // Fills the 13 columns from left to right, and the order of the arg() calls must
            // follow the heading. The strings of the last seven columns go in together, so text
            // already inserted is not searched for placeholders again.
            table << QStringLiteral(
                         "| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 | %13 |")
                         .arg(i + 1)
                         .arg(core::regions()[row.region].table)
                         .arg(row.country)
                         .arg(markers[row.country - 1].stem, row.picture)
                         .arg(t.landPixels)
                         .arg(kind, size, device,
                              t.size() ? QStringLiteral("%1 × %1").arg(t.size() * 2)
                                       : QStringLiteral("—"),
                              across, inside.isEmpty() ? QStringLiteral("—") : inside,
                              outside.isEmpty() ? QStringLiteral("—") : outside);
        }
        // The leading line break keeps the log's prefix off the heading, so the table can be
        // copied as it is.
        qInfo().noquote() << "\n" + table.join(QLatin1Char('\n'));
    }
};

// The cases run in the order declared, after initTestCase() has filled the shared vectors; they
// only read them, so one can also be run alone.
QTEST_MAIN(TestPointingWorld)
#include "test_pointing_world.moc"
