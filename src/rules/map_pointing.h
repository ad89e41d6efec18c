// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures a learner may click to answer by pointing in one region: the region's map, for
// アメリカ the island inset, and the region's detail maps, each read from the picture of country
// numbers beside it and given its targets (rules/pointing_targets.h). A country's targets lie on
// the picture that holds its marker (the inset for the American islands); on its detail map its
// own land is its target, or a square round the land's centre where the land is smaller.

#include <QPoint>
#include <QPointF>
#include <QString>
#include <map>
#include <memory>

#include "rules/marker_layout.h"
#include "rules/pointing_targets.h"

namespace rules {

enum class MapSurface { RegionMap, Inset, DetailMap };

// The pixel of a marker's centre, as the world's generator places the marker over its country.
QPoint markerCentrePixel(const MarkerRect& marker);

class RegionPointing {
  public:
    // Reads the index picture beside the region's map, inset and every detail map. Throws
    // core::RuntimeError naming the file when one is missing or broken, so that the quiz can
    // refuse pointing for this region and keep its other quiz types.
    static RegionPointing load(const QString& startDir, int region, const MarkerLayout& layout);

    int region() const { return region_; }

    // A click in logical pixels of one picture: on the map, on the inset (アメリカ), or on the
    // detail map of a key (country number − 1). A picture the region does not have finds sea.
    Pointed resolve(MapSurface surface, QPointF logical, int detailKey = -1) const;

    const PointingTargets& regionMap() const { return map_; }
    const PointingTargets* inset() const { return inset_.get(); }
    const PointingTargets* detailMap(int key) const;

    // The picture that holds a country's marker (the map or the inset), or nullptr.
    const PointingTargets* markerSurface(int country) const;

  private:
    int region_ = -1;
    PointingTargets map_;
    std::unique_ptr<PointingTargets> inset_;
    std::map<int, PointingTargets> details_;  // by key
};

}  // namespace rules
