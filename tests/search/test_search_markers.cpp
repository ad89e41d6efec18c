// SPDX-License-Identifier: GPL-3.0-or-later
// The search window's markers on the bundled world/: the marker layout is the main window's,
// and most of this window's panels are narrower, so every one of the 197 markers is checked to
// lie wholly inside its panel as drawn, and only a marker that would jut out is moved.
// TERRAVIA_WORLD_DIR in the environment checks another folder laid out like it.

#include <QLabel>
#include <QWidget>
#include <QtTest>

#include "core/regions.h"
#include "rules/marker_layout.h"
#include "search/search_maps.h"
#include "search/search_panels.h"
#include "ui/shape.h"
#include "ui/twips.h"

namespace {

QString worldDir() {
    const QByteArray override = qgetenv("TERRAVIA_WORLD_DIR");
    return override.isEmpty() ? QStringLiteral(TERRAVIA_WORLD_DIR)
                              : QString::fromLocal8Bit(override);
}

}  // namespace

class TestSearchMarkers : public QObject {
    Q_OBJECT

  private slots:
    void everyMarkerLiesWhollyInsideItsPanel() {
        const rules::MarkerLayout layout = rules::MarkerLayout::load(worldDir());
        QWidget window;
        search::SearchMaps maps(&window);
        maps.addMarkers(layout);
        int checked = 0, moved = 0;
        for (int region = 0; region < core::kRegionCount; ++region) {
            const auto& rects = layout.region(region);
            for (int i = 0; i < int(rects.size()); ++i) {
                const rules::MarkerRect& rect = rects[i];
                const ui::Shape* marker = maps.marker(region, i);
                const QWidget* panel = marker->parentWidget();
                const QString where = QStringLiteral("%1 %2 %3 at %4,%5 on %6")
                                          .arg(core::regions()[region].table)
                                          .arg(i)
                                          .arg(rect.stem)
                                          .arg(rect.left)
                                          .arg(rect.top)
                                          .arg(panel->objectName());
                QVERIFY2(panel->rect().contains(marker->geometry()), qPrintable(where));
                const QRect laidOut = ui::twRect(rect.left, rect.top, rect.width, rect.height);
                QCOMPARE(marker->size(), laidOut.size());
                if (marker->geometry() != laidOut) {
                    // moved only because it jutted out, and only as far as the panel's edge
                    QVERIFY2(!panel->rect().contains(laidOut), qPrintable(where));
                    QVERIFY2(marker->geometry().right() == panel->rect().right() ||
                                 marker->geometry().bottom() == panel->rect().bottom(),
                             qPrintable(where));
                    ++moved;
                }
                ++checked;
            }
        }
        QCOMPARE(checked, 197);
        // モーリシャス and セーシェル, at the Africa map's right edge, lie on the panel, which is
        // as wide as the map: no marker of the bundled world has to move.
        QCOMPARE(moved, 0);
    }

    void aMarkerIsMovedTheLeastThatPutsItInside() {
        const struct {
            int left, top, width, height;
            QRect expected;
        } cases[] = {
            {5460, 4590, 120, 225, QRect(357, 306, 8, 15)},   // over the right edge of 5475
            {300, 9500, 150, 150, QRect(20, 630, 10, 10)},    // over the bottom edge of 9600
            {-30, -15, 120, 120, QRect(0, 0, 8, 8)},          // above and left of the panel
            {2000, 3000, 300, 300, QRect(133, 200, 20, 20)},  // inside: left as it is
        };
        for (const auto& c : cases) {
            rules::MarkerRect rect;
            rect.left = c.left, rect.top = c.top, rect.width = c.width, rect.height = c.height;
            QCOMPARE(search::searchMarkerGeometry(rect, 5475, 9600), c.expected);
        }
    }
};

QTEST_MAIN(TestSearchMarkers)
#include "test_search_markers.moc"
