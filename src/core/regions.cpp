// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/regions.h"

namespace core {

// Holds the fixed list of regions, where a row's place is the region's number, and finds that
// number by searching the table names. Captions are not searched: オセアニア gives 1, but 大洋州 gives -1.
const std::array<Region, kRegionCount>& regions() {
    static const std::array<Region, kRegionCount> table = {{
        {QStringLiteral("アジア"), QStringLiteral("アジア")},
        {QStringLiteral("オセアニア"), QStringLiteral("大洋州")},
        {QStringLiteral("中東"), QStringLiteral("中東")},
        {QStringLiteral("ヨーロッパ"), QStringLiteral("ヨーロッパ")},
        {QStringLiteral("アフリカ"), QStringLiteral("アフリカ")},
        {QStringLiteral("アメリカ"), QStringLiteral("アメリカ")},
        {QStringLiteral("NIS"), QStringLiteral("NIS")},
    }};
    return table;
}

int regionOfTable(const QString& table) {
    for (int i = 0; i < kRegionCount; ++i) {
        if (regions()[i].table == table) return i;
    }
    return -1;
}

}  // namespace core
