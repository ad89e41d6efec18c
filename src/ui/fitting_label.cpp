// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitting_label.h"

#include <QPainter>

namespace ui {

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {}

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = this->font();
    const QRect area = contentsRect();
    // Shrink in small steps: the advance of bold text does not scale exactly with the size.
    while (font.pointSizeF() > 6.0 &&
           QFontMetrics(font).boundingRect(text()).width() > area.width())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, text());
}

}  // namespace ui
