// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shape.h"

#include <QPainter>

namespace ui {

// Paints one outlined figure filling the widget, its kind fixed at construction. setColour stores
// the colour and schedules the paintEvent that shows it. Qt fills no background first, so
// paintEvent leaves the area around the figure untouched.
Shape::Shape(Kind kind, const QColor& colour, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_.darker(160), 1));
    painter.setBrush(colour_);
    // The 1-pixel pen straddles the path; half a pixel of inset keeps the whole outline inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (kind_) {
        case Kind::Oval:
            painter.drawEllipse(box);
            break;
        case Kind::Circle: {
            const qreal d = std::min(box.width(), box.height());
            painter.drawEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
            break;
        }
        case Kind::RoundedSquare:
            painter.drawRoundedRect(box, box.width() / 4, box.height() / 4);
            break;
    }
}

}  // namespace ui
