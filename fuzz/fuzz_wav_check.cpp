// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file is checked before QSoundEffect may load it, so the check reads arbitrary bytes.
// It takes a path: each input is written to one file in a private folder. Whatever it accepts
// must at least hold a RIFF/WAVE header, a format chunk and some sample data.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "sound/wav_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("cue.wav"));
    FUZZ_CHECK(folder.isValid());
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const QString problem = sound::wavProblem(path);
    if (problem.isEmpty()) {
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        FUZZ_CHECK(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE");
        // The RIFF size field may itself read "fmt ": the chunks start after the header.
        const qsizetype fmt = bytes.indexOf("fmt ", 12);
        FUZZ_CHECK(fmt >= 12);
        FUZZ_CHECK(bytes.lastIndexOf("data") > fmt && size > 12 + 8 + 16 + 8);
    }
    return 0;
}
