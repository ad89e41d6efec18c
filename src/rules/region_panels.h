// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace rules {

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

// The region whose panel holds the inset.
inline constexpr int kInsetRegion = 5;

// A plane picture is 480 x 480 twips (32 x 32 pixels).
inline constexpr int kPlaneSizeTwips = 480;

// Where the right- and left-facing planes of a panel stand before the first flight of the run.
struct PlaneStart {
    QPoint imgPlane, imgPlaneL;
};
const PlaneStart& planeStart(int region);

// Where the plane flies for a marker on the inset: the marker's Left and Top inside the inset,
// in the coordinates of the America panel below it, kept where the plane (which stops
// kAimAboveMarkerTwips above that point) stays inside the panel.
QPoint insetMarkerOnAmericaPanel(int markerLeft, int markerTop);

// The colour of a country's marker in the main window.
QColor markerColour(int region, int index);

}  // namespace rules
