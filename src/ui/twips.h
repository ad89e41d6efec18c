// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout values are twips (1440 per inch); 15 twips make one logical pixel.

#include <QRect>
#include <QWidget>
#include <cmath>

namespace ui {

// Converts layout values between twips and logical pixels and applies them to widgets. Since
// pixels are whole, a position read back is a multiple of 15 and can differ from the one set.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel: 22 twips give 1, 23 give 2.
inline int tw(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}
inline int toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect twRect(int left, int top, int width, int height) {
    return QRect(tw(left), tw(top), tw(width), tw(height));
}

inline void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twRect(left, top, width, height));
}

inline void moveTo(QWidget* w, int left, int top) {
    w->move(tw(left), tw(top));
}

inline int leftTwips(const QWidget* w) {
    return toTwips(w->x());
}
inline int topTwips(const QWidget* w) {
    return toTwips(w->y());
}

}  // namespace ui
