// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/pointing_targets.h"

#include <algorithm>
#include <cmath>

namespace rules {
namespace {

struct LandSquare {
    int pixels = 0;
    int side = 0;
    QRect square;
    QRect bounds;  // round all its pixels
};

// Per drawn country: its pixels and the largest square of them (the classic dynamic programme over
// the side of the largest square of one country whose lower right corner is each pixel).
std::map<int, LandSquare> measureLand(const CountryIndex& index) {
    std::map<int, LandSquare> land;
    const int w = index.size().width(), h = index.size().height();
    std::vector<int> above(w + 1, 0), here(w + 1, 0);
    std::vector<int> aboveCountry(w + 1, 0), hereCountry(w + 1, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = index.drawnCountryAt(x, y);
            hereCountry[x + 1] = c;
            if (c == 0) {
                here[x + 1] = 0;
                continue;
            }
            const int left = hereCountry[x] == c ? here[x] : 0;
            const int up = aboveCountry[x + 1] == c ? above[x + 1] : 0;
            const int upLeft = aboveCountry[x] == c ? above[x] : 0;
            here[x + 1] = 1 + std::min({left, up, upLeft});
            LandSquare& l = land[c];
            ++l.pixels;
            l.bounds |= QRect(x, y, 1, 1);
            if (here[x + 1] > l.side) {
                l.side = here[x + 1];
                l.square = QRect(x - l.side + 1, y - l.side + 1, l.side, l.side);
            }
        }
        std::swap(above, here);
        std::swap(aboveCountry, hereCountry);
    }
    return land;
}

// The squares of kMinTargetPixels where a country's target may lie: those that hold its
// marker's centre, and those that reach its land (a thin country's coast with the sea beside
// it). Those round the centre come first, the nearest to it first.
std::vector<QRect> candidateSquares(QPoint centre, const QRect& land) {
    constexpr int n = kMinTargetPixels;
    QRect reach = QRect(centre - QPoint(n - 1, n - 1), QSize(2 * n - 1, 2 * n - 1));
    if (!land.isNull()) reach |= land.adjusted(-(n - 1), -(n - 1), 0, 0);
    std::vector<QRect> squares;
    for (int top = reach.top(); top <= reach.bottom(); ++top) {
        for (int left = reach.left(); left <= reach.right(); ++left) {
            const QRect square(left, top, n, n);
            if (square.contains(centre) || square.intersects(land)) squares.push_back(square);
        }
    }
    const auto rank = [&](const QRect& r) {
        const double ex = r.left() + (n - 1) / 2.0 - centre.x();
        const double ey = r.top() + (n - 1) / 2.0 - centre.y();
        return std::pair{!r.contains(centre), ex * ex + ey * ey};
    };
    std::stable_sort(squares.begin(), squares.end(),
                     [&](const QRect& a, const QRect& b) { return rank(a) < rank(b); });
    return squares;
}

}  // namespace

bool PointingTargets::reachesCountry(const QRect& square, const PointingTarget& t) const {
    if (square.contains(t.centre)) return true;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (index_.drawnCountryAt(x, y) == t.country) return true;
    return false;
}

bool PointingTargets::squareFits(const QRect& square, int country) const {
    if (!QRect(QPoint(0, 0), index_.size()).contains(square)) return false;
    for (const PointingTarget& t : targets_) {
        if (t.kind == PointingTarget::Kind::AroundMarker && t.country != country &&
            t.square.intersects(square))
            return false;
    }
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            // Neither another country's land nor the small target the picture gives it.
            const int found = index_.countryAt(x, y);
            if (found != 0 && found != country) return false;
        }
    }
    return true;
}

PointingTargets::PointingTargets(CountryIndex index, const std::map<int, QPoint>& centres)
    : index_(std::move(index)) {
    const std::map<int, LandSquare> land = measureLand(index_);
    std::vector<std::size_t> small;
    for (const auto& [country, centre] : centres) {
        PointingTarget t;
        t.country = country;
        t.centre = centre;
        if (const auto found = land.find(country); found != land.end()) {
            t.landPixels = found->second.pixels;
            t.landSquare = found->second.side;
            if (t.landSquare >= kMinTargetPixels) {
                t.kind = PointingTarget::Kind::OwnLand;
                t.square = found->second.square;
            }
        }
        if (t.kind != PointingTarget::Kind::OwnLand) small.push_back(targets_.size());
        targets_.push_back(t);
    }
    // The country with the fewest places for its square chooses first, so that one with room
    // to spare does not take the only place of a crowded one.
    std::vector<std::vector<QRect>> places(targets_.size());
    for (std::size_t i : small) {
        const auto found = land.find(targets_[i].country);
        const QRect own = found == land.end() ? QRect() : found->second.bounds;
        for (const QRect& square : candidateSquares(targets_[i].centre, own))
            if (squareFits(square, targets_[i].country) && reachesCountry(square, targets_[i]))
                places[i].push_back(square);
    }
    std::stable_sort(small.begin(), small.end(), [&](std::size_t a, std::size_t b) {
        return places[a].size() < places[b].size();
    });
    for (std::size_t i : small) {
        PointingTarget& t = targets_[i];
        for (const QRect& square : places[i]) {
            if (!squareFits(square, t.country)) continue;  // taken by one placed before
            t.kind = PointingTarget::Kind::AroundMarker;
            t.square = square;
            break;
        }
    }
}

const PointingTarget* PointingTargets::target(int country) const {
    for (const PointingTarget& t : targets_)
        if (t.country == country) return &t;
    return nullptr;
}

Pointed PointingTargets::resolve(QPointF logical) const {
    return resolve(QPoint(int(std::floor(logical.x())), int(std::floor(logical.y()))));
}

Pointed PointingTargets::drawnAt(QPointF logical) const {
    const int x = int(std::floor(logical.x())), y = int(std::floor(logical.y()));
    return {index_.groundAt(x, y), index_.drawnCountryAt(x, y)};
}

Pointed PointingTargets::resolve(QPoint pixel) const {
    if (const int drawn = index_.drawnCountryAt(pixel.x(), pixel.y()))
        return {Ground::Country, drawn};
    for (const PointingTarget& t : targets_) {
        if (t.kind == PointingTarget::Kind::AroundMarker && t.square.contains(pixel))
            return {Ground::Country, t.country};
    }
    if (const int target = index_.countryAt(pixel.x(), pixel.y())) return {Ground::Country, target};
    return {index_.groundAt(pixel.x(), pixel.y()), 0};
}

}  // namespace rules
