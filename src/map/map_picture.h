// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the map panels (a region's map, its detail map, the inset, a plane): a QLabel
// that paints its picture itself. During a flight the map under the plane and the plane are
// painted at every step; QLabel's own paint lays out a frame and an alignment through the
// style each time, which these pictures never have.

#include <QLabel>

namespace map {

class MapPicture : public QLabel {
    Q_OBJECT
  public:
    explicit MapPicture(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace map
