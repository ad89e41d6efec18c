// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture loading for panels and picture controls: JPEG, GIF and PNG files, and the empty
// picture that clears a control.
//
// Where the screens' device pixel ratio is above 1 (表示の大きさ, or the desktop's scale) a
// picture name.ext is loaded from name@2x.ext beside it when that file exists, with a device
// pixel ratio of 2: it takes the 1× picture's place and size in the layout and is drawn with
// twice the pixels. Without a 2× file the 1× picture is drawn enlarged, as before.

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// Loads a picture file; throws RuntimeError naming the file when it is missing, not a picture
// or cut short (a GIF or JPEG that ends inside its picture), or when its 2× file is any of
// these or not exactly twice its size.
QPixmap loadPicture(const QString& path);

// Loads startDir + literal (resolved without regard to letter case, the 2× file too).
QPixmap loadDataPicture(const QString& startDir, const QString& literal);

// A map as loadDataPicture loads it, but a broken 2× file does not cost the map: its fault is
// told in a message box (as the error guard tells one, over parent) and the 1× picture is drawn
// in its place, enlarged. A fault of the 1× file is thrown as by loadDataPicture.
QPixmap loadDataMap(QWidget* parent, const QString& startDir, const QString& literal);

// A picture stored with the program (a Qt resource such as ":/pictures/retry.png"); an absent
// or broken one gives an empty picture, which leaves its control empty.
QPixmap storedPicture(const QString& resource);

// The 2× picture of a file, as the loaders take it where the ratio is above 1: whole, exactly
// twice the 1× picture's size, with a device pixel ratio of 2. Throws RuntimeError naming the
// file when it is missing or not so. For checks of a world's pictures.
QPixmap loadTwiceSizePicture(const QString& path);
QPixmap loadTwiceSizeDataPicture(const QString& startDir, const QString& literal);

// The name of a picture's 2× file: "maps/asia.jpg" → "maps/asia@2x.jpg".
QString twiceSizeName(const QString& path);

// Shows a picture in a label at the picture's own size from its top-left corner; the label
// keeps its geometry (what does not fit is cut off). An empty pixmap clears it.
void setPicture(QLabel* control, const QPixmap& picture);

// A picture control without scaling: it takes the size of the picture loaded into it.
void setPictureResizing(QLabel* control, const QPixmap& picture);

}  // namespace ui
