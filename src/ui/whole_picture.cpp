// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand: a walk over the block structure of GIF and the marker segments of JPEG, the
// little of both formats needed to tell a file that was cut short. Qt's decoders read the
// pictures; none of them, nor a library on the machine, says whether it read a picture whole.

#include "ui/whole_picture.h"

namespace ui {
namespace {

class Bytes {
  public:
    explicit Bytes(const QByteArray& bytes) : b_(bytes) {}
    bool has(qsizetype n) const { return pos_ + n <= b_.size(); }
    int peek(qsizetype offset = 0) const { return quint8(b_[pos_ + offset]); }
    int next() { return quint8(b_[pos_++]); }
    void skip(qsizetype n) { pos_ += n; }

  private:
    const QByteArray& b_;
    qsizetype pos_ = 0;
};

// Data sub-blocks: a length byte and as many bytes, until a length of 0.
bool skipSubBlocks(Bytes& in) {
    while (in.has(1)) {
        const int length = in.next();
        if (length == 0) return true;
        if (!in.has(length)) return false;
        in.skip(length);
    }
    return false;
}

qsizetype colourTableSize(int packed) {
    return (packed & 0x80) ? 3 * (qsizetype(1) << ((packed & 0x07) + 1)) : 0;
}

// The header, the screen descriptor with its colour table, then extensions up to the first
// image, whose data must be complete. What follows the first image is not shown.
bool isWholeGif(const QByteArray& bytes) {
    Bytes in(bytes);
    if (!in.has(13)) return false;
    const int screenPacked = in.peek(10);
    in.skip(13);
    const qsizetype table = colourTableSize(screenPacked);
    if (!in.has(table)) return false;
    in.skip(table);
    while (in.has(1)) {
        const int introducer = in.next();
        if (introducer == 0x21) {  // extension: its label, then sub-blocks
            if (!in.has(1)) return false;
            in.skip(1);
            if (!skipSubBlocks(in)) return false;
        } else if (introducer == 0x2C) {  // image: descriptor, colour table, code size, data
            if (!in.has(9)) return false;
            const int imagePacked = in.peek(8);
            in.skip(9);
            const qsizetype localTable = colourTableSize(imagePacked);
            if (!in.has(localTable + 1)) return false;
            in.skip(localTable + 1);
            return skipSubBlocks(in);
        } else {
            return false;  // the trailer, or damage, before any image
        }
    }
    return false;
}

bool isMarkerWithoutLength(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Marker segments up to the end-of-image marker. Entropy-coded data after a start of scan holds
// no marker but restarts (an FF in it is followed by 00), so the next marker ends it. Stray
// bytes between segments are passed over, as decoders do.
bool isWholeJpeg(const QByteArray& bytes) {
    Bytes in(bytes);
    in.skip(2);  // start of image
    bool inScan = false;
    while (in.has(2)) {
        if (in.peek() != 0xFF) {  // coded data, or stray bytes between segments
            in.skip(1);
            continue;
        }
        const int marker = in.peek(1);
        if (marker == 0xFF) {  // fill byte
            in.skip(1);
            continue;
        }
        if (inScan && (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7))) {
            in.skip(2);
            continue;
        }
        in.skip(2);
        inScan = false;
        if (marker == 0xD9) return true;  // end of image
        if (isMarkerWithoutLength(marker)) continue;
        if (!in.has(2)) return false;
        const int length = in.peek() << 8 | in.peek(1);
        if (length < 2 || !in.has(length)) return false;
        in.skip(length);
        inScan = marker == 0xDA;  // start of scan: its coded data follows
    }
    return false;
}

}  // namespace

QByteArray pictureFormat(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QByteArrayLiteral("gif");
    if (bytes.startsWith("\xFF\xD8\xFF")) return QByteArrayLiteral("jpeg");
    return QByteArray();
}

bool isWholePicture(const QByteArray& bytes) {
    const QByteArray format = pictureFormat(bytes);
    if (format == "gif") return isWholeGif(bytes);
    if (format == "jpeg") return isWholeJpeg(bytes);
    return true;
}

}  // namespace ui
