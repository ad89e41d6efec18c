// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/plane_label.h"

#include "rules/region_panels.h"
#include "ui/pictures.h"
#include "ui/twips.h"

namespace map {

// Keeps the plane's position in twips beside the widget's place in pixels: moveTwips() sets both,
// so a move made any other way would leave leftTwips() and topTwips() stale.
PlaneLabel::PlaneLabel(const QPixmap& picture, const char* name, QWidget* parent)
    : MapPicture(parent) {
    setObjectName(QString::fromUtf8(name));
    ui::place(this, 0, 0, rules::kPlaneSizeTwips, rules::kPlaneSizeTwips);
    ui::setPicture(this, picture);
    hide();
}

void PlaneLabel::moveTwips(int left, int top) {
    left_ = left;
    top_ = top;
    ui::moveTo(this, left, top);
}

}  // namespace map
