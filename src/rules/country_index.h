// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of country numbers beside a map picture: one lossless grey value per pixel of the
// map, the country number (ID, counted from 1) of the region's country drawn there, 0 where the
// map shows sea, and the format's highest value (255 or 65535) where it shows land of no country
// of the quiz. The world's generator draws it from the same shapes and projection as the map, so
// finding the country under a pixel needs no geometry.
//
// A microstate also gets a small click target round its marker, over sea or grey land only: the
// two highest bits of the value say which it lies over (01 sea, 10 grey land) and the others
// give the country. So a country number takes at most 6 bits (14 in a 16-bit picture).

#include <QImage>
#include <QSize>
#include <QString>

namespace rules {

// "\asia.jpg" → "\asia_index.png", "\detail\singapol_d.gif" → "\detail\singapol_d_index.png".
QString countryIndexLiteral(const QString& pictureLiteral);

// What the map draws at a pixel, whatever click target lies over it.
enum class Ground { Sea, OtherLand, Country };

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

    // The country a click on a pixel finds (its land or its click target), 0 for none or outside
    // the picture.
    int countryAt(int x, int y) const;
    // What is drawn at a pixel (outside the picture: sea), and the country drawn there, 0 where
    // none is; click targets left out.
    Ground groundAt(int x, int y) const;
    int drawnCountryAt(int x, int y) const;

  private:
    QImage image_;  // Grayscale8 or Grayscale16
    QString file_;
};

}  // namespace rules
