// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the plane pictures that fly over a region panel. It remembers its place in twips:
// the flight's arithmetic reads the plane's Left and Top back, and a widget on whole pixels
// would round them to multiples of 15.

#include "map/map_picture.h"

namespace map {

class PlaneLabel : public MapPicture {
    Q_OBJECT
  public:
    PlaneLabel(const QPixmap& picture, const char* name, QWidget* parent);

    int leftTwips() const { return left_; }
    int topTwips() const { return top_; }
    // Moves the picture; only its old and new place are repainted.
    void moveTwips(int left, int top);

  private:
    int left_ = 0, top_ = 0;
};

}  // namespace map
