// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/map_pointing.h"

#include <algorithm>

#include "rules/country_index.h"
#include "rules/detail_maps.h"
#include "rules/region_panels.h"

namespace rules {
namespace {

// Marker rectangles are measured in twips, while the pictures are addressed in pixels.
constexpr int kTwipsPerPixel = 15;

// The centre of the box round a country's drawn land, or nothing where it has none.
std::map<int, QPoint> landCentre(const CountryIndex& index, int country) {
    // The box starts inside out, so the first matching pixel sets all four sides. If x1 is still
    // -1 after the scan, no pixel belonged to the country.
    int x0 = index.size().width(), y0 = index.size().height(), x1 = -1, y1 = -1;
    for (int y = 0; y < index.size().height(); ++y) {
        for (int x = 0; x < index.size().width(); ++x) {
            if (index.drawnCountryAt(x, y) != country) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    // This is the middle of the box, not of the land, so for a curved or scattered country it may
    // fall outside the land itself.
    return {{country, QPoint((x0 + x1) / 2, (y0 + y1) / 2)}};
}

}  // namespace

// A marker with left 15 and width 45 gives 75 / 30, so its centre is in pixel column 2.
QPoint markerCentrePixel(const MarkerRect& m) {
    // Twice the centre, so that the division rounds down as the generator's does.
    return QPoint((2 * m.left + m.width) / (2 * kTwipsPerPixel),
                  (2 * m.top + m.height) / (2 * kTwipsPerPixel));
}

// Countries are numbered from 1 by their position in the marker list, so reordering the layout
// would renumber them. Each marker goes to the map or the inset, and the detail maps get their
// target from the drawn land instead.
RegionPointing RegionPointing::load(const QString& startDir, int region,
                                    const MarkerLayout& layout) {
    RegionPointing pointing;
    pointing.region_ = region;
    const std::vector<MarkerRect>& markers = layout.region(region);
    const int countries = int(markers.size());
    std::map<int, QPoint> onMap, onInset;
    for (int i = 0; i < countries; ++i)
        (markers[i].onInset ? onInset : onMap)[i + 1] = markerCentrePixel(markers[i]);

    const auto read = [&](const QString& pictureLiteral) {
        return CountryIndex::load(startDir, countryIndexLiteral(pictureLiteral), countries);
    };
    pointing.map_ = PointingTargets(read(regionPanels().at(region).mapLiteral), onMap);
    if (region == kInsetRegion)
        pointing.inset_ =
            std::make_unique<PointingTargets>(read(americaInset().mapLiteral), onInset);
    for (const auto& [key, literal] : detailMaps(region)) {
        CountryIndex index = read(literal);
        // The key counts from 0 and the country from 1. The centre has to be worked out before the
        // index is moved into the targets on the next line.
        const std::map<int, QPoint> centre = landCentre(index, key + 1);
        pointing.details_.emplace(key, PointingTargets(std::move(index), centre));
    }
    return pointing;
}

// The pointer refers to an entry this object owns, so it must not outlive the object.
const PointingTargets* RegionPointing::detailMap(int key) const {
    const auto found = details_.find(key);
    return found == details_.end() ? nullptr : &found->second;
}

// Looks on the region map first, then on the inset if there is one; detail maps are not searched.
const PointingTargets* RegionPointing::markerSurface(int country) const {
    if (map_.target(country)) return &map_;
    if (inset_ && inset_->target(country)) return inset_.get();
    return nullptr;
}

// A region without an inset, or a key without a detail map, leaves the picture null and gives a
// default Pointed.
Pointed RegionPointing::resolve(MapSurface surface, QPointF logical, int detailKey) const {
    const PointingTargets* picture = nullptr;
    switch (surface) {
        case MapSurface::RegionMap:
            picture = &map_;
            break;
        case MapSurface::Inset:
            picture = inset_.get();
            break;
        case MapSurface::DetailMap:
            picture = detailMap(detailKey);
            break;
    }
    return picture ? picture->resolve(logical) : Pointed{};
}

}  // namespace rules
