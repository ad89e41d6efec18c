// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search window's own copy of the region map panels: where each panel stands in that
// window, its size, its detail picture and the colours of its markers. The marker rectangles
// themselves are the shared layout (rules/marker_layout.h), because the map pictures are the
// same files.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "core/regions.h"
#include "rules/marker_layout.h"
#include "rules/region_panels.h"

namespace search {

struct SearchPanel {
    const char* panelName;  // PicAsia, ...
    QString mapLiteral;     // "\asia.jpg", ...
    int left, top;          // where the search puts the panel
    int width, height;      // twips
    const char* markerArray;
    const char* detailName;              // imgD_Asia, ...; nullptr for a region without one
    std::optional<QPoint> detailOrigin;  // the detail picture's Left, Top inside the panel
};

// アメリカ: the region whose panel carries the island inset, with a detail procedure of its own.
inline constexpr int kAmericaRegion = rules::kInsetRegion;

// By Region number (core/regions.h).
const std::array<SearchPanel, core::kRegionCount>& searchPanels();

// The American island inset of this window.
struct SearchInset {
    const char* panelName;
    QString mapLiteral;
    int left, top, width, height;
};
const SearchInset& searchInset();

// The colour of a country's marker in this window; index is the country number − 1.
QColor searchMarkerColour(int region, int index);

// The pixel geometry of a marker of the shared layout on a panel of this window, whose size is
// given in twips. Most of this window's panels are a little narrower than the main window's
// (5505 twips against 5535), so a marker laid out at the main panel's edge would jut out and
// show as a sliver: such a marker is moved the least that puts it wholly inside; every other
// marker keeps its place.
QRect searchMarkerGeometry(const rules::MarkerRect& marker, int panelWidth, int panelHeight);

}  // namespace search
