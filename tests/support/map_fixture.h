// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map files of a test world: the seven region maps and the island inset at their panels'
// sizes, a detail picture for every detail-map entry and a markers.tsv with one marker per flag
// of each region (the American islands on the inset).

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

namespace testing_world {

// The size in pixels of every detail picture written.
inline constexpr QSize kDetailPictureSize{40, 30};

// A detail picture's country numbers fill it but for a margin this wide.
inline constexpr int kDetailMargin = 8;

// Writes a picture of one colour at the data literal under `dir` (a PNG whatever the extension
// says), making its folders.
void writePicture(const QString& dir, const QString& literal, QSize size, const QColor& colour);

// Writes every map file into the start directory `dir`, and beside each map, detail and inset
// picture its country numbers: every marker's rectangle holds its country, the rest is none.
// (A test world that has fewer countries than the catalogue thus holds numbers of countries
// that its tables lack, like land of no quiz country.)
void writeMapFiles(const QString& dir);

// The pixel at the centre of a country's marker in its panel (or the inset) as written.
QPoint markerCentrePixel(int index);

// Rewrites one row of dir/markers.tsv with a new Left and Top.
void moveMarker(const QString& dir, int region, int index, int left, int top);

}  // namespace testing_world
