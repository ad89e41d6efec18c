// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture loading for panels and picture controls: JPEG and GIF files, and the empty picture
// that clears a control.

#include <QPixmap>
#include <QString>

class QLabel;

namespace ui {

// Loads a picture file; throws RuntimeError naming the file when it is missing, not a picture
// or cut short (a GIF or JPEG that ends inside its picture).
QPixmap loadPicture(const QString& path);

// Loads startDir + literal (resolved without regard to letter case).
QPixmap loadDataPicture(const QString& startDir, const QString& literal);

// Shows a picture in a label at the picture's own size from its top-left corner; the label
// keeps its geometry (what does not fit is cut off). An empty pixmap clears it.
void setPicture(QLabel* control, const QPixmap& picture);

// A picture control without scaling: it takes the size of the picture loaded into it.
void setPictureResizing(QLabel* control, const QPixmap& picture);

}  // namespace ui
