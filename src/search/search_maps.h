// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search window's seven region map panels and the American island inset: each panel a
// picture with one hidden marker per country and, for five regions, a detail picture. Built
// from the window's own panel table and the shared marker layout.

#include <QPointer>
#include <array>
#include <vector>

#include "core/regions.h"

class QLabel;
class QWidget;

namespace rules {
class MarkerLayout;
}
namespace ui {
class Shape;
}

namespace search {

struct SearchRegionPanel {
    QLabel* panel = nullptr;
    QLabel* detail = nullptr;         // nullptr for 大洋州 and NIS
    std::vector<ui::Shape*> markers;  // index = country number − 1; inset islands included
};

class SearchMaps {
  public:
    // Makes the panels inside window, all hidden, without markers.
    explicit SearchMaps(QWidget* window);

    // Puts one hidden marker per row of the layout on each panel (or on the inset).
    void addMarkers(const rules::MarkerLayout& layout);

    SearchRegionPanel& region(int region) { return panels_.at(region); }
    QLabel* picAmerica2() const { return inset_; }

    // The marker of a country; throws core::RuntimeError when the region has no such marker.
    ui::Shape* marker(int region, int index) const;

  private:
    std::array<SearchRegionPanel, core::kRegionCount> panels_;
    QLabel* inset_ = nullptr;
};

}  // namespace search
