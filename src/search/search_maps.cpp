// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search_maps.h"

#include <QLabel>

#include "core/runtime_error.h"
#include "rules/marker_layout.h"
#include "search/search_panels.h"
#include "ui/controls.h"
#include "ui/shape.h"

namespace search {
namespace {

constexpr int kAfrica = 4;

// Aligned to the top left so that the picture starts at the label's corner, the origin from which
// MapClicks::countryAt measures a click.
QLabel* pictureLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* label = ui::laidOut(new QLabel(parent), name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

SearchMaps::SearchMaps(QWidget* window) {
    const auto& table = searchPanels();
    for (int r = 0; r < core::kRegionCount; ++r) {
        const SearchPanel& row = table[r];
        SearchRegionPanel& p = panels_[r];
        p.panel = pictureLabel(window, row.panelName, row.left, row.top, row.width, row.height);
        p.panel->setAutoFillBackground(true);
        p.panel->hide();
        // Named for screen readers: a picture that can be clicked is more than decoration.
        const QString& caption = core::regions()[r].caption;
        p.panel->setAccessibleName(QStringLiteral("%1の地図").arg(caption));
        // The origin is dereferenced unchecked, so a table row with a detail name must have an
        // origin too. As a child of the panel, the detail picture is placed relative to it and is
        // hidden with it.
        if (row.detailName) {
            p.detail = pictureLabel(p.panel, row.detailName, row.detailOrigin->x(),
                                    row.detailOrigin->y(), 0, 0);
            p.detail->setAccessibleName(QStringLiteral("%1の詳細地図").arg(caption));
        }
    }
    const SearchInset& inset = searchInset();
    // Made after the America panel, so that it lies over the map's lower left part.
    inset_ =
        pictureLabel(window, inset.panelName, inset.left, inset.top, inset.width, inset.height);
    inset_->setAutoFillBackground(true);
    inset_->setAccessibleName(QStringLiteral("カリブ海の島々の地図"));
    inset_->hide();
}

// Appends to the lists, so it is meant to run once, and before marker(). Row i of a region becomes
// index i, whether its shape lies on the panel or on the inset.
void SearchMaps::addMarkers(const rules::MarkerLayout& layout) {
    for (int r = 0; r < core::kRegionCount; ++r) {
        SearchRegionPanel& p = panels_[r];
        const auto kind = r == kAfrica ? ui::Shape::Kind::RoundedSquare : ui::Shape::Kind::Circle;
        const auto& rects = layout.region(r);
        for (int i = 0; i < int(rects.size()); ++i) {
            const rules::MarkerRect& rect = rects[i];
            const bool onInset = r == kAmericaRegion && rect.onInset;
            QWidget* parent = onInset ? inset_ : p.panel;
            // The parent widget owns the shape; the list only borrows it. Made after the detail
            // picture, a panel's marker is stacked above it.
            auto* shape = new ui::Shape(kind, searchMarkerColour(r, i), parent);
            shape->setObjectName(
                QStringLiteral("%1(%2)").arg(QLatin1String(searchPanels()[r].markerArray)).arg(i));
            const SearchInset& inset = searchInset();
            const SearchPanel& panel = searchPanels()[r];
            // The limits must be those of the widget that holds the marker: one at left 5500 and
            // 200 wide stays put on the inset (6345 wide), but would be pulled left on the America
            // panel (5505 wide).
            shape->setGeometry(searchMarkerGeometry(rect, onInset ? inset.width : panel.width,
                                                    onInset ? inset.height : panel.height));
            shape->hide();
            p.markers.push_back(shape);
        }
    }
}

// An unknown region throws std::out_of_range from at(), not RuntimeError. Until addMarkers has run
// the lists are empty, so each index is refused; the message gives the country number, so index 53
// is reported as 54.
ui::Shape* SearchMaps::marker(int region, int index) const {
    const auto& markers = panels_.at(region).markers;
    if (index < 0 || index >= int(markers.size())) {
        throw core::RuntimeError(
            core::kErrSubscript,
            QStringLiteral("地域「%1」には %2 番の国のマーカーがありません (markers.tsv)。")
                .arg(core::regions()[region].table)
                .arg(index + 1));
    }
    return markers[index];
}

}  // namespace search
