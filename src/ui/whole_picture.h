// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a GIF or JPEG file holds its picture whole. Qt's decoders draw what a file cut short
// holds (the rest stays blank) and report no error, so the picture loader asks this first.

#include <QByteArray>

namespace ui {

// False when the bytes of a GIF or JPEG file end inside its picture: before the data of its
// first image is complete (GIF) or before the end-of-image marker (JPEG). Other formats, and
// bytes that start neither format, count as whole: their decoder judges them.
bool isWholePicture(const QByteArray& bytes);

// The format that a picture's first bytes name ("png", "gif" or "jpeg"), or empty for others.
QByteArray pictureFormat(const QByteArray& bytes);

}  // namespace ui
