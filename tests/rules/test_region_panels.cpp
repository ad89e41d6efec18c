// SPDX-License-Identifier: GPL-3.0-or-later
// Where the plane flies for an island of the American inset.

#include <QtTest>

#include "rules/region_panels.h"

class TestRegionPanels : public QObject {
    Q_OBJECT

  private slots:
    void insetMarkersAreSeenOnTheAmericaPanel_data() {
        QTest::addColumn<QPoint>("onInset");
        QTest::addColumn<QPoint>("onPanel");
        QTest::newRow("kyuba") << QPoint(1560, 1320) << QPoint(1020, 5280);
        QTest::newRow("jamaika") << QPoint(1590, 1695) << QPoint(1050, 5655);
        // Kept where the whole plane, 230 above the point, stays inside the panel.
        QTest::newRow("west of the panel") << QPoint(300, 1000) << QPoint(0, 4960);
        QTest::newRow("east edge") << QPoint(6000, 1000) << QPoint(5535 - 480, 4960);
        QTest::newRow("below the panel") << QPoint(2000, 4000) << QPoint(1460, 7530 - 250);
        QTest::newRow("above the inset") << QPoint(2000, -4000) << QPoint(1460, 230);
    }
    void insetMarkersAreSeenOnTheAmericaPanel() {
        QFETCH(QPoint, onInset);
        QFETCH(QPoint, onPanel);
        QCOMPARE(rules::insetMarkerOnAmericaPanel(onInset.x(), onInset.y()), onPanel);
    }
};

QTEST_MAIN(TestRegionPanels)
#include "test_region_panels.moc"
