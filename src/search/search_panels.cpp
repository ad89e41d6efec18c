// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_panels.h"

#include <algorithm>
#include <initializer_list>

#include "ui/twips.h"

namespace search {
namespace {

bool among(int index, std::initializer_list<int> indices) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace

const std::array<SearchPanel, core::kRegionCount>& searchPanels() {
    static const std::array<SearchPanel, core::kRegionCount> panels = {{
        {"PicAsia", QStringLiteral("\\asia.jpg"), -40, 0, 5505, 8310, "shaAsia", "imgD_Asia",
         QPoint(45, 4470)},
        {"PicOseania", QStringLiteral("\\oseania.jpg"), -5, 0, 5505, 4035, "ShaOseania", nullptr,
         std::nullopt},
        {"PicTyuto", QStringLiteral("\\tyuto.jpg"), -40, 0, 5505, 8175, "ShaTyuto", "imgD_tyuto",
         QPoint(60, 4335)},
        {"PicEurop", QStringLiteral("\\europ.jpg"), -40, 0, 5505, 10020, "ShaEurop", "imgD_Europ",
         QPoint(60, 6135)},
        // As wide as the map picture (379 pixels, as in the main window): at 5475 twips the
        // panel cut off its last 14 columns, and with them モーリシャス and セーシェル's main
        // islands, which could then be neither seen nor clicked.
        {"PicAfurika", QStringLiteral("\\afurika.jpg"), 0, 0, 5685, 9600, "ShaAfurika",
         "imgD_afurika", QPoint(90, 5760)},
        {"PicAmerica", QStringLiteral("\\america.jpg"), 0, 0, 5505, 7500, "ShaAmerica",
         "imgTyubei2", QPoint(840, 3735)},
        {"PicKyuso", QStringLiteral("\\kyuuso.jpg"), 0, 0, 5505, 8595, "ShaKyuuso", nullptr,
         std::nullopt},
    }};
    return panels;
}

const SearchInset& searchInset() {
    // The inset reaches down to 5640 + 4530 = 10170, past the America panel's height of 7500, and
    // is also wider than it. It therefore has to be a child of the window, since the panel would
    // clip it.
    static const SearchInset inset{"picAmerica2", QStringLiteral("\\america2.jpg"), 0, 5640, 6345,
                                   4530};
    return inset;
}

QRect searchMarkerGeometry(const rules::MarkerRect& marker, int panelWidth, int panelHeight) {
    QRect geometry = ui::twRect(marker.left, marker.top, marker.width, marker.height);
    // measured in pixels, as drawn: twips rounded one by one could still leave a pixel out
    const QSize panel(ui::tw(panelWidth), ui::tw(panelHeight));
    geometry.moveLeft(
        std::clamp(geometry.left(), 0, std::max(0, panel.width() - geometry.width())));
    geometry.moveTop(
        std::clamp(geometry.top(), 0, std::max(0, panel.height() - geometry.height())));
    return geometry;
}

QColor searchMarkerColour(int region, int index) {
    switch (region) {
        case 0:
            // Indices count from 0, so 17 here is country number 18.
            return among(index, {17, 19, 20}) ? QColor(0xFF, 0x80, 0x80) : QColor(0xFF, 0x00, 0x00);
        case 1:
            return QColor(0x00, 0x00, 0xFF);
        case 2:
            return QColor(0x00, 0xC0, 0x00);
        case 3:
            return QColor(0xFF, 0x80, 0x00);
        case 4:
            return index == 53 ? QColor(0x00, 0xFF, 0xFF) : QColor(0xFF, 0xC0, 0x80);
        case 5:
            // Three groups share this panel: index 13 is orange, 17 a paler orange, and an index
            // in neither list, such as 0, grey.
            if (among(index, {3, 10, 13, 15, 16, 20, 21, 23, 27})) return QColor(0xFF, 0x80, 0x00);
            if (among(index, {17, 19})) return QColor(0xFF, 0xC0, 0x80);
            return QColor(0xC0, 0xC0, 0xC0);
        case 6:
            return QColor(0xFF, 0x00, 0x00);
        default:
            break;
    }
    // A region outside 0 to 6 gets plain red instead of an error.
    return QColor(0xFF, 0x00, 0x00);
}

}  // namespace search
