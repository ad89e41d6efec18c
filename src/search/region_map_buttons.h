// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search window's row of region buttons: each shows its region's map without a search, so
// that a learner can start by exploring and click a country to find it.

#include <QObject>
#include <array>
#include <functional>

#include "core/regions.h"

class QLabel;
class QPushButton;
class QWidget;

namespace search {

class RegionMapButtons : public QObject {
  public:
    // Makes the caption and the seven buttons inside window; show(region) runs on a press.
    RegionMapButtons(QWidget* window, std::function<void(int region)> show);

    QLabel* lblChizu;
    std::array<QPushButton*, core::kRegionCount> cmdChizu{};
};

}  // namespace search
