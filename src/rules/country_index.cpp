// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/country_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "core/paths.h"
#include "core/runtime_error.h"

namespace rules {
namespace {

// Loads a picture whose grey values stand for country numbers and answers what lies at a pixel.
// load() finds and opens the PNG, then hands the image to fromImage(), which decodes each pixel
// once and throws at the first value that fits no country. Only an image that passed is stored, so
// the lookups decode again without looking at the valid flag. Both the check and the lookups go
// through valueAt() and decode(), which keeps them to one reading of the bits.
core::RuntimeError badIndex(const QString& file, const QString& reason) {
    return core::RuntimeError(core::kErrBadPicture,
                              QStringLiteral("国の索引図が不正です: %1 (%2)")
                                  .arg(QDir::toNativeSeparators(file), reason));
}

// The caller must keep x and y inside the picture. Scan lines come as bytes, so a 16-bit row is
// cast first; otherwise x would count half pixels.
int valueAt(const QImage& image, int x, int y) {
    if (image.format() == QImage::Format_Grayscale16)
        return reinterpret_cast<const quint16*>(image.constScanLine(y))[x];
    return image.constScanLine(y)[x];
}

// A value split as the generator writes it (see the header).
struct Value {
    Ground ground = Ground::Sea;
    int drawn = 0;   // the country drawn there
    int target = 0;  // the country whose click target lies over sea or grey land there
    bool valid = true;
};

// In 8 bits the low 6 hold the number: 5 is country 5 drawn, 69 (64 + 5) its click target over
// sea, 133 (128 + 5) the same over grey land. A target without a number, such as 64, is invalid.
Value decode(int value, bool sixteenBits) {
    const int bits = sixteenBits ? 16 : 8;
    const int greyLand = (1 << bits) - 1;
    const int number = value & ((1 << (bits - 2)) - 1);
    // Tested before the switch: the highest value has both top bits set and would otherwise end in
    // the default case as invalid.
    if (value == greyLand) return {Ground::OtherLand, 0, 0};
    switch (value >> (bits - 2)) {
        case 0:
            return {number ? Ground::Country : Ground::Sea, number, 0};
        case 1:
            return {Ground::Sea, 0, number, number > 0};
        case 2:
            return {Ground::OtherLand, 0, number, number > 0};
        default:
            return {Ground::Sea, 0, 0, false};
    }
}

}  // namespace

// A dot counts as the start of the extension only after the last backslash, so one in a folder
// name is left alone; without an extension the suffix is added to the whole literal.
QString countryIndexLiteral(const QString& pictureLiteral) {
    const int dot = pictureLiteral.lastIndexOf(QLatin1Char('.'));
    const int slash = pictureLiteral.lastIndexOf(QLatin1Char('\\'));
    const QString stem = dot > slash ? pictureLiteral.left(dot) : pictureLiteral;
    return stem + QStringLiteral("_index.png");
}

CountryIndex CountryIndex::load(const QString& startDir, const QString& literal, int countryCount) {
    const QString path = core::resolveDataPath(startDir, literal);
    if (!QFileInfo(path).isFile()) {
        throw core::RuntimeError(
            core::kErrFileNotFound,
            QStringLiteral("国の索引図が見つかりません: %1").arg(QDir::toNativeSeparators(path)));
    }
    // Opened here, not by the reader: a reader that cannot open its file guesses no format, and
    // a file without read permission would be told as not a PNG.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw badIndex(path, file.errorString());
    QImageReader reader(&file);
    // A lossy format would blur the numbers into their neighbours'.
    if (reader.format() != "png") throw badIndex(path, QStringLiteral("PNG ではありません"));
    const QImage image = reader.read();
    if (image.isNull()) throw badIndex(path, reader.errorString());
    return fromImage(image, countryCount, path);
}

CountryIndex CountryIndex::fromImage(const QImage& image, int countryCount, const QString& file) {
    if (image.format() != QImage::Format_Grayscale8 && image.format() != QImage::Format_Grayscale16)
        throw badIndex(file, QStringLiteral("グレースケールの画像ではありません"));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int value = valueAt(image, x, y);
            const Value v = decode(value, image.format() == QImage::Format_Grayscale16);
            // With 22 countries in 8 bits, 86 (64 + 22) passes as a click target and 87 is
            // refused.
            if (!v.valid || v.drawn > countryCount || v.target > countryCount) {
                throw badIndex(file,
                               QStringLiteral("点 (%1, %2) の番号 %3 の国はありません (%4 か国)")
                                   .arg(x)
                                   .arg(y)
                                   .arg(value)
                                   .arg(countryCount));
            }
        }
    }
    CountryIndex index;
    index.image_ = image;
    index.file_ = file;
    return index;
}

namespace {

// Outside the picture, or with none loaded, the default Value comes back: sea, no country. The
// bounds are tested first because valueAt() does not test them.
Value decodedAt(const QImage& image, int x, int y) {
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return {};
    return decode(valueAt(image, x, y), image.format() == QImage::Format_Grayscale16);
}

}  // namespace

int CountryIndex::countryAt(int x, int y) const {
    const Value v = decodedAt(image_, x, y);
    // decode() never sets both numbers, so this order hides nothing: 5 and 69 both give country 5
    // in 8 bits.
    return v.drawn ? v.drawn : v.target;
}

Ground CountryIndex::groundAt(int x, int y) const {
    return decodedAt(image_, x, y).ground;
}

int CountryIndex::drawnCountryAt(int x, int y) const {
    // Ignores the target, so the 69 that countryAt() turns into country 5 gives 0 here.
    return decodedAt(image_, x, y).drawn;
}

}  // namespace rules
