// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand: neither Qt nor SDL has a WAV-header check that only looks (SDL_mixer's loader
// decodes and accepts more than the game's sounds need), and the check needs only the RIFF chunk
// walk.
#include "sound/wav_check.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

namespace sound {
namespace {

constexpr qint64 kChunkHeader = 8;  // four-letter id and a little-endian 32-bit size
constexpr qint64 kFmtFields = 16;   // the PCM part of the fmt chunk
constexpr quint16 kPcm = 1;

struct Chunk {
    QByteArray id;
    qint64 bodyStart = 0;
    qint64 size = 0;
};

bool readChunkHeader(QIODevice& file, qint64 at, Chunk& chunk) {
    if (at + kChunkHeader > file.size() || !file.seek(at)) return false;
    const QByteArray header = file.read(kChunkHeader);
    if (header.size() != kChunkHeader) return false;
    chunk.id = header.left(4);
    chunk.size = qFromLittleEndian<quint32>(header.constData() + 4);
    chunk.bodyStart = at + kChunkHeader;
    return true;
}

QString checkFmt(QIODevice& file, const Chunk& fmt, WavLayout* layout) {
    if (fmt.size < kFmtFields) return QStringLiteral("the fmt chunk is too short");
    if (fmt.bodyStart + kFmtFields > file.size() || !file.seek(fmt.bodyStart))
        return QStringLiteral("the fmt chunk runs past the end of the file");
    const QByteArray f = file.read(kFmtFields);
    if (f.size() != kFmtFields) return QStringLiteral("the fmt chunk cannot be read");
    const auto tag = qFromLittleEndian<quint16>(f.constData());
    const auto channels = qFromLittleEndian<quint16>(f.constData() + 2);
    const auto rate = qFromLittleEndian<quint32>(f.constData() + 4);
    const auto bits = qFromLittleEndian<quint16>(f.constData() + 14);
    if (tag != kPcm) return QStringLiteral("format %1 is not integer PCM").arg(tag);
    if (bits != 8 && bits != 16) return QStringLiteral("%1-bit samples are not 8 or 16").arg(bits);
    if (channels < 1 || channels > 2) return QStringLiteral("%1 channels").arg(channels);
    if (rate == 0) return QStringLiteral("a sample rate of 0");
    layout->channels = channels;
    layout->bits = bits;
    layout->rate = rate;
    return {};
}

}  // namespace

QString readWavLayout(QIODevice& file, WavLayout* layout) {
    const QByteArray riff = file.read(12);
    if (riff.size() < 12) return QStringLiteral("shorter than a RIFF header");
    if (!riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return QStringLiteral("not a RIFF/WAVE file");

    // The format must come before the sound: "fmt " first and "data" only after it, as every WAV
    // writer puts them; other chunks are skipped with their pad byte.
    bool haveFmt = false;
    Chunk chunk;
    for (qint64 at = 12; readChunkHeader(file, at, chunk);
         at = chunk.bodyStart + chunk.size + (chunk.size & 1)) {
        if (!haveFmt && chunk.id == "fmt ") {
            if (QString problem = checkFmt(file, chunk, layout); !problem.isEmpty()) return problem;
            haveFmt = true;
        } else if (haveFmt && chunk.id == "data") {
            if (chunk.size == 0) return QStringLiteral("the data chunk is empty");
            if (chunk.bodyStart + chunk.size > file.size())
                return QStringLiteral("the data chunk runs past the end of the file");
            layout->dataStart = chunk.bodyStart;
            layout->dataSize = chunk.size;
            return {};
        }
    }
    return haveFmt ? QStringLiteral("no data chunk after the fmt chunk")
                   : QStringLiteral("no fmt chunk");
}

QString wavProblem(const QString& filePath) {
    // A named pipe or a device would block the read below: only plain files are looked at.
    if (!QFileInfo(filePath).isFile()) return QStringLiteral("not a file");
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    WavLayout layout;
    return readWavLayout(file, &layout);
}

}  // namespace sound
