// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detail maps of small countries: per Region, the key (country number − 1) and the
// picture's literal. 大洋州 and NIS have none.

#include <QString>
#include <utility>
#include <vector>

namespace rules {

using DetailEntry = std::pair<int, QString>;

// The main window's entries of a region (empty for regions without detail maps).
const std::vector<DetailEntry>& detailMaps(int region);

// The literal for a key, or an empty string when the country has no detail map.
QString detailMapLiteral(int region, int key);

// The largest picture the region's detail box shows, in pixels.
std::pair<int, int> detailMapLimit(int region);

}  // namespace rules
