#pragma once
// The region map panels of the main window: per Region the map picture, the panel's place and
// size, the detail picture's box and the marker colours. The American island inset is a panel
// of its own.

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "core/regions.h"

namespace map {

struct RegionPanel {
    const char* panelName;           // PicAsia, PicOseania, ...
    QString mapLiteral;              // "\asia.jpg", ...
    int left;                        // Left when shown (Top is 0)
    int width, height;               // twips
    const char* markerArray;         // shaAsia, ...
    std::optional<QRect> detailBox;  // Left, Top, Width, Height of the detail picture
    QRect markerLeftTopRange;        // the extent that the markers' Left and Top cover
};

const std::array<RegionPanel, core::kRegionCount>& regionPanels();

// The island inset over the lower part of the America map.
struct InsetPanel {
    QString mapLiteral;
    int left, top, width, height;
};
const InsetPanel& americaInset();

// The marker indices of アメリカ that lie on the island inset.
bool isInsetIsland(int index);

// The colour of a country's marker in the main window.
QColor markerColour(int region, int index);

}  // namespace map
