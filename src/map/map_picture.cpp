// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_picture.h"

#include <QPainter>

namespace map {

MapPicture::MapPicture(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The same pixels as QLabel's paint for a picture at the top left without frame, margin or
// scaling; anything else (a text, a disabled label's greyed picture) is left to QLabel.
void MapPicture::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull() || !isEnabled() || frameWidth() != 0 || margin() != 0 ||
        hasScaledContents() || alignment() != (Qt::AlignLeft | Qt::AlignTop)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), picture);
}

}  // namespace map
