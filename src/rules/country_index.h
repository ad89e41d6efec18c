// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of country numbers beside a map picture: one lossless grey value per pixel of the
// map, the country number (ID, counted from 1) of the region's country drawn there, 0 where the
// map shows sea or land of no country of the quiz. The world's generator draws it from the same
// shapes and projection as the map, so finding the country under a pixel needs no geometry.

#include <QImage>
#include <QSize>
#include <QString>

namespace map {

// "\asia.jpg" → "\asia_index.png", "\detail\singapol_d.gif" → "\detail\singapol_d_index.png".
QString countryIndexLiteral(const QString& pictureLiteral);

class CountryIndex {
  public:
    CountryIndex() = default;

    // Reads startDir + literal: an 8- or 16-bit grey PNG whose every value is 0 to countryCount.
    // Throws core::RuntimeError naming the file when it is missing, not such a picture, or holds
    // a number that is no country of the region.
    static CountryIndex load(const QString& startDir, const QString& literal, int countryCount);
    // The same checks on a picture already read; file names it in messages.
    static CountryIndex fromImage(const QImage& image, int countryCount, const QString& file);

    bool isNull() const { return image_.isNull(); }
    QSize size() const { return image_.size(); }
    const QString& file() const { return file_; }

    // The country number at a pixel, 0 for none or outside the picture.
    int countryAt(int x, int y) const;

  private:
    QImage image_;  // Grayscale8 or Grayscale16
    QString file_;
};

}  // namespace map
