// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map files of a test world: the seven region maps and the island inset at their panels'
// sizes, a detail picture for every detail-map entry and a markers.tsv with one marker per flag
// of each region (the American islands on the inset).

#include <QColor>
#include <QSize>
#include <QString>

namespace testing_world {

// The size in pixels of every detail picture written.
inline constexpr QSize kDetailPictureSize{40, 30};

// Writes a picture of one colour at the data literal under `dir` (a PNG whatever the extension
// says), making its folders.
void writePicture(const QString& dir, const QString& literal, QSize size, const QColor& colour);

// Writes every map file into the start directory `dir`.
void writeMapFiles(const QString& dir);

// Rewrites one row of dir/markers.tsv with a new Left and Top.
void moveMarker(const QString& dir, int region, int index, int left, int top);

}  // namespace testing_world
