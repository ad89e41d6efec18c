// SPDX-License-Identifier: GPL-3.0-or-later
// The grade log is read back from whatever Wmiss.rtf holds, so the reader gets arbitrary bytes.
// Besides not crashing or hanging it must keep its promises: text only for RTF, no lone
// surrogates, and the writer's output read back unchanged.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "rules/rtf_reader.h"
#include "rules/rtf_writer.h"

namespace {

bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const rules::RtfText read = rules::readRtf(bytes);
    FUZZ_CHECK(read.isRtf || read.text.isEmpty());
    FUZZ_CHECK(!hasLoneSurrogate(read.text));

    // The same bytes as the text of a grade record: it must survive being written and read.
    // U+0000 is the exception: the reader drops it wherever it appears, as no log holds one.
    const QString text = QString::fromUtf8(bytes);
    const QByteArray written = rules::writeRtf(text);
    const rules::RtfText back = rules::readRtf(written);
    FUZZ_CHECK(back.isRtf);
    FUZZ_CHECK(back.text == QString(text).remove(QChar(u'\0')));
    return 0;
}
