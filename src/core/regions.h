// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seven quiz regions, numbered by their place in the region list. The number indexes the
// region tables, the map panels (rules/region_panels.h), the flag sets (flags/) and the detail
// maps, each a table of kRegionCount rows in its own subsystem.

#include <QString>
#include <array>

namespace core {

inline constexpr int kRegionCount = 7;

struct Region {
    QString table;    // the region's table in world.db
    QString caption;  // the entry of the region list (大洋州 for table オセアニア)
};

const std::array<Region, kRegionCount>& regions();

// The Region whose table name equals the text exactly (as a record's 地域 or a layout row names
// it), or -1 for any other text.
int regionOfTable(const QString& table);

// A Region number, as opposed to "no selection" (-1) or anything else.
inline bool isRegion(int index) {
    return index >= 0 && index < kRegionCount;
}

}  // namespace core
