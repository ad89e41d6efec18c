// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/region_panels.h"

#include <algorithm>
#include <initializer_list>

#include "rules/flight_course.h"

namespace rules {
namespace {

// Keeps the fixed layout of the region maps as tables in code and looks entries up by region
// number. The tables are function-local statics, built on the first call and handed out by const
// reference. An entry's place in a table is its region number, so the tables and the colour switch
// must all keep the same region order. The inset conversion joins two of them, the America panel
// and its inset, to turn a marker's place in the inset into a place on the panel.
bool among(int index, std::initializer_list<int> indices) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

// Takes two corners, unlike the detail boxes, which are given as left, top, width and height.
// QRect counts its corners as inside, so 420 to 4575 reads back as left() 420 and right() 4575,
// with a width() of 4156.
QRect range(int leftFrom, int leftTo, int topFrom, int topTo) {
    return QRect(QPoint(leftFrom, topFrom), QPoint(leftTo, topTo));
}

}  // namespace

const std::array<RegionPanel, core::kRegionCount>& regionPanels() {
    static const std::array<RegionPanel, core::kRegionCount> panels = {{
        {"PicAsia", QStringLiteral("\\asia.jpg"), -40, 5535, 8310, "shaAsia",
         QRect(30, 4470, 3750, 3750), range(420, 4575, 570, 4230)},
        {"PicOseania", QStringLiteral("\\oseania.jpg"), -5, 5535, 4065, "ShaOseania", std::nullopt,
         range(1335, 5160, 15, 3195)},
        {"PicTyuto", QStringLiteral("\\Tyuto.jpg"), -40, 5535, 8235, "ShaTyuto",
         QRect(90, 4365, 3735, 3735), range(1065, 3705, 1065, 3345)},
        {"PicEurop", QStringLiteral("\\europ.jpg"), -40, 5535, 10050, "ShaEurop",
         QRect(60, 6135, 3750, 3750), range(480, 4845, 930, 5640)},
        {"PicAfurika", QStringLiteral("\\afurika.jpg"), 0, 5685, 9435, "ShaAfurika",
         QRect(45, 5595, 3750, 3750), range(330, 5460, 420, 4995)},
        {"PicAmerica", QStringLiteral("\\america.jpg"), 0, 5535, 7530, "ShaAmerica",
         QRect(1050, 3810, 2340, 3075), range(1560, 6000, 480, 6255)},
        {"PicKyuso", QStringLiteral("\\kyuuso.jpg"), 0, 5535, 8625, "ShaKyuuso", std::nullopt,
         range(735, 4755, 2910, 5445)},
    }};
    return panels;
}

const InsetPanel& americaInset() {
    static const InsetPanel inset{QStringLiteral("\\america2.jpg"), -540, 3960, 6345, 4530};
    return inset;
}

const PlaneStart& planeStart(int region) {
    // Same region order as regionPanels(). A region outside the table makes at() throw
    // std::out_of_range.
    static const std::array<PlaneStart, core::kRegionCount> starts = {{
        {{3150, 1500}, {2670, 1710}},
        {{2685, 2625}, {3315, 2490}},
        {{0, 0}, {3390, 1605}},
        {{1620, 990}, {2130, 990}},
        {{2355, 1560}, {3300, 1755}},
        {{2940, 1125}, {2220, 1230}},
        {{2190, 2820}, {2250, 2175}},
    }};
    return starts.at(region);
}

QPoint insetMarkerOnAmericaPanel(int markerLeft, int markerTop) {
    const RegionPanel& panel = regionPanels()[kInsetRegion];
    const InsetPanel& inset = americaInset();
    // The America panel stands at Top 0 when shown.
    const int left = markerLeft + inset.left - panel.left;
    const int top = markerTop + inset.top;
    // The plane stops kAimAboveMarkerTwips above this point, so the vertical range is shifted by
    // that amount and the plane's own top ends up between 0 and 7530 - 480 = 7050. Horizontally
    // the limit is 5535 - 480 = 5055; a marker at Left 300 gives 300 - 540 = -240 and is moved to
    // 0.
    return QPoint(std::clamp(left, 0, panel.width - kPlaneSizeTwips),
                  std::clamp(top, kAimAboveMarkerTwips,
                             panel.height - kPlaneSizeTwips + kAimAboveMarkerTwips));
}

bool isInsetIsland(int index) {
    return among(index, {3, 8, 10, 13, 15, 16, 17, 19, 20, 21, 23, 25, 27});
}

// The index matters in regions 3, 4 and 5; an index in none of their lists gets the region's
// fallback colour. A region outside 0 to 6 gets blue instead of failing.
QColor markerColour(int region, int index) {
    const QColor blue(0x00, 0x00, 0xFF);
    switch (region) {
        case 0:
            return QColor(0xFF, 0x00, 0x00);
        case 1:
            return blue;
        case 2:
            return QColor(0xFF, 0x00, 0x00);
        case 3:
            return among(index,
                         {0, 2, 6, 7, 8, 9, 14, 18, 22, 23, 24, 25, 28, 30, 32, 33, 34, 35, 39, 40})
                       ? QColor(0xFF, 0x80, 0x00)
                       : blue;
        case 4:
            if (among(index, {5, 15, 21, 24, 38, 42, 51, 52})) return QColor(0xFF, 0xC0, 0xFF);
            if (among(index, {10, 12, 20, 27, 33})) return QColor(0xFF, 0xC0, 0x80);
            if (index == 32) return QColor(0x80, 0xFF, 0x80);
            return blue;
        case 5:
            if (among(index, {0, 1, 2, 12, 28, 29, 31, 32, 34})) return blue;
            if (among(index, {6, 9, 11, 22, 24, 30, 33})) return QColor(0xFF, 0xC0, 0x80);
            if (among(index, {8, 13, 20, 23})) return QColor(0xFF, 0x80, 0xFF);
            if (index == 25) return QColor(0xFF, 0xC0, 0xC0);
            // Here blue is a listed colour and this one the fallback, the reverse of regions 3 and
            // 4.
            return QColor(0xFF, 0xC0, 0xFF);
        case 6:
            return QColor(0xFF, 0x00, 0xFF);
        default:
            break;
    }
    return blue;
}

}  // namespace rules
