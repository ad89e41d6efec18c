// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marker rectangles of every country, read from markers.tsv in the start directory: it is
// laid out to match the map pictures beside it, so it is data, not code. Each row names the
// region table, the marker index (country number − 1), the flag stem, the panel ("map", or
// "inset" for the American islands) and Left, Top, Width, Height in twips inside that panel.

#include <QString>
#include <array>
#include <vector>

#include "core/regions.h"

namespace rules {

inline const QString kMarkerLayoutLiteral = QStringLiteral("\\markers.tsv");

struct MarkerRect {
    QString stem;
    bool onInset = false;
    int left = 0, top = 0, width = 0, height = 0;
};

class MarkerLayout {
  public:
    // Reads startDir\markers.tsv; throws core::RuntimeError naming the file and line of any fault.
    static MarkerLayout load(const QString& startDir);
    // Parses the file's text; file names the source in error messages.
    static MarkerLayout parse(const QString& text, const QString& file);

    // The markers of a Region in index order.
    const std::vector<MarkerRect>& region(int region) const { return regions_.at(region); }

  private:
    std::array<std::vector<MarkerRect>, core::kRegionCount> regions_;
};

}  // namespace rules
