// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the start directory is read whole and checked before Qt decodes it, so the
// check walks arbitrary bytes. Besides never reading past them it must keep its promise: what
// starts neither GIF nor JPEG counts as whole, and a picture found whole stays whole when more
// bytes follow it (so cutting the bytes short never makes a broken picture whole).

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "ui/whole_picture.h"

namespace {

// How long the signature is that makes the bytes a GIF or JPEG file (0 for neither).
qsizetype signatureLength(const QByteArray& bytes) {
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return 6;
    if (bytes.startsWith("\xFF\xD8\xFF")) return 3;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool whole = ui::isWholePicture(bytes);
    const qsizetype signature = signatureLength(bytes);
    if (signature == 0) {
        FUZZ_CHECK(whole);
        return 0;
    }
    // One byte short, half, and a point the input chooses with its last two bytes.
    const qsizetype chosen =
        size >= 2 ? (quint8(bytes[bytes.size() - 2]) << 8 | quint8(bytes.back())) : 0;
    for (const qsizetype cut : {bytes.size() - 1, bytes.size() / 2, chosen % bytes.size()}) {
        if (cut < signature) continue;
        if (ui::isWholePicture(bytes.first(cut))) FUZZ_CHECK(whole);
    }
    return 0;
}
