// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a widget that draws its own text paints: the text as drawn (with the line breaks it
// chose), the font, the QPainter::drawText flags and the rectangle. The widgets paint from it,
// and a layout check can lay the same text out to see whether it fits.

#include <QFont>
#include <QRect>
#include <QString>

namespace ui {

struct DrawnText {
    QRect area;
    QFont font;
    QString text;
    int flags = 0;
};

}  // namespace ui
