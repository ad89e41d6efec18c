// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a click on one map picture lands, when the learner answers by pointing: at the country
// drawn under the pointer, or, on sea and grey land, at a small country's target. Every country
// placed on the picture gets a target at least kMinTargetPixels across: its own land where a
// square of that size fits in it; otherwise a square that holds no other country's land and no
// other target, round its marker's centre where one fits there, else reaching its land from the
// sea or grey land beside it (a thin coastal country); where countries crowd so that no such
// square fits, none, and the country is marked as needing a magnified view. A click on a country's
// land always finds that country, so no click finds a country other than the one drawn under it.
//
// Everything here is in the picture's pixels, which are logical pixels: the index pictures are
// drawn at 1×, and a click at any display scale is read in logical pixels.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <map>
#include <vector>

#include "rules/country_index.h"

namespace rules {

inline constexpr int kMinTargetPixels = 12;

// What a click found.
struct Pointed {
    Ground ground = Ground::Sea;  // Country when a country was found (on its land or target)
    int country = 0;              // its number, 0 for sea and land of no quiz country

    friend bool operator==(const Pointed&, const Pointed&) = default;
};

struct PointingTarget {
    enum class Kind { OwnLand, AroundMarker, NeedsMagnifier };
    int country = 0;
    Kind kind = Kind::NeedsMagnifier;
    int landPixels = 0;  // the country's pixels on this picture
    int landSquare = 0;  // the side of the largest square of its land
    QRect square;        // OwnLand: that square; AroundMarker: the target; else empty
    QPoint centre;       // the marker's centre pixel (for a detail map: the land's centre)

    // The side a learner can aim at: the square's, 0 where only a magnifier helps.
    int size() const { return kind == Kind::NeedsMagnifier ? 0 : square.width(); }
    // How many times a magnified view must enlarge the country for its land to hold a target
    // of kMinTargetPixels (1 where it needs none).
    int magnification() const {
        if (kind != Kind::NeedsMagnifier) return 1;
        const int side = std::max(landSquare, 1);
        return (kMinTargetPixels + side - 1) / side;
    }
};

class PointingTargets {
  public:
    PointingTargets() = default;
    // centres: the country number and centre pixel of every marker placed on the picture.
    PointingTargets(CountryIndex index, const std::map<int, QPoint>& centres);

    // A click at a point in logical pixels of the picture (any fraction of a device pixel).
    Pointed resolve(QPointF logical) const;
    Pointed resolve(QPoint pixel) const;
    // What is drawn at a point, targets left out: a click in a magnified view finds the
    // country drawn under the pointer there.
    Pointed drawnAt(QPointF logical) const;

    // By country number; those needing a magnified view are among them.
    const std::vector<PointingTarget>& targets() const { return targets_; }
    const PointingTarget* target(int country) const;
    const CountryIndex& index() const { return index_; }

  private:
    bool squareFits(const QRect& square, int country) const;
    bool reachesCountry(const QRect& square, const PointingTarget& target) const;

    CountryIndex index_;
    std::vector<PointingTarget> targets_;
};

}  // namespace rules
