// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widgets of the seven region map panels and the American island inset: per panel its map
// picture, its detail picture, its markers and its four plane pictures. They are built hidden;
// the procedures of RegionMaps decide what shows.

#include <QLabel>
#include <array>
#include <vector>

#include "core/regions.h"
#include "rules/flight_course.h"
#include "rules/marker_layout.h"

namespace ui {
class Shape;
}

namespace map {

class PlaneLabel;
class PointingPad;

// What a panel draws, bottom to top: the map with its detail picture, the flying plane, the
// markers (the parked plane must not hide the blinking destination), and the burning plane (it
// shows whole while the right answer is given). On most panels these are the panel's own
// children in that order. The America panel lies below the island inset, and the plane flies
// over both: there the planes and the map's markers lie in see-through layers of the panel's
// size stacked above the inset, and the islands' markers in a layer of the inset's size.
struct RegionPanelWidgets {
    QLabel* panel = nullptr;   // PicAsia, PicOseania, ...
    QLabel* detail = nullptr;  // imgD_Asia, ...; none for 大洋州 and NIS
    // The parent of the flying pictures (imgPlane, imgPlaneL): the panel, or its layer.
    QWidget* planeLayer = nullptr;
    // The parent of the map's markers and, above them, of the burning pictures.
    QWidget* markerLayer = nullptr;
    std::array<PlaneLabel*, 4> planes{};  // by PlanePicture
    std::vector<ui::Shape*> markers;      // by marker index; empty until the layout is read
    std::vector<rules::MarkerRect> markerRects;
    int detailKey = -1;  // the key of the detail map shown, -1 while none is

    PlaneLabel* plane(rules::PlanePicture which) const { return planes[int(which)]; }
    // Shows or hides the panel together with its layers.
    void setShown(bool shown);
};

class MapPanels {
  public:
    // Builds every panel hidden inside the client area, below the controls already there.
    explicit MapPanels(QWidget* client);

    RegionPanelWidgets& region(int region) { return regions_.at(region); }
    const RegionPanelWidgets& region(int region) const { return regions_.at(region); }
    QLabel* picAmerica2() const { return inset_; }
    // The parent of the islands' markers: the inset's place, above the American planes.
    QWidget* insetMarkerLayer() const { return insetMarkers_; }
    // Shows or hides the inset with its markers.
    void setInsetShown(bool shown);

    // The layer over every map that takes the clicks of 位置当て問題, below the quiz's panels.
    PointingPad* pointingPad() const { return pad_; }

    bool hasMarkers() const { return hasMarkers_; }
    // Builds every region's hidden markers from the layout. A layout that puts an American
    // marker on the wrong side of the inset is refused, naming the row's country.
    void buildMarkers(const rules::MarkerLayout& layout);

  private:
    std::array<RegionPanelWidgets, core::kRegionCount> regions_;
    QLabel* inset_ = nullptr;
    QWidget* insetMarkers_ = nullptr;
    PointingPad* pad_ = nullptr;
    bool hasMarkers_ = false;
};

}  // namespace map
