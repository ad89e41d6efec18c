// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cue_sound.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "sound/wav_check.h"

namespace sound {
namespace {

// For a 16-bit sample the result lies between -16384 and 16383, so two cues sum to between -32768
// and 32766 and still fit. An odd negative value rounds down: -3 becomes -2.
qint16 withHeadroom(int sample) {
    return qint16(sample >> kHeadroomBits);  // an arithmetic shift: rounds towards -infinity
}

// Brings both widths to the 16-bit range: the 8-bit bytes 0, 128 and 255 become -32768, 0 and
// 32512. Any width other than 8 is read as two little-endian bytes.
int sampleAt(const char* p, quint16 bits) {
    if (bits == 8) return (int(quint8(*p)) - 128) * 256;  // 8-bit WAV samples are unsigned
    return qFromLittleEndian<qint16>(p);
}

// Mono is doubled onto both sides. The layout must give a non-zero frame size, since the data size
// is divided by it.
QByteArray stereoFrames(const QByteArray& data, const WavLayout& layout) {
    const int sampleBytes = layout.bits / 8;
    const int frameBytes = sampleBytes * layout.channels;
    const qsizetype frames = data.size() / frameBytes;  // a cut-off last frame is left out
    // Four bytes hold one output frame; the loop writes every one, so the buffer needs no
    // clearing.
    QByteArray out(frames * 4, Qt::Uninitialized);
    auto* to = reinterpret_cast<qint16*>(out.data());
    for (qsizetype i = 0; i < frames; ++i) {
        const char* frame = data.constData() + i * frameBytes;
        const int left = sampleAt(frame, layout.bits);
        const int right = layout.channels == 2 ? sampleAt(frame + sampleBytes, layout.bits) : left;
        to[2 * i] = withHeadroom(left);
        to[2 * i + 1] = withHeadroom(right);
    }
    return out;
}

QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

}  // namespace

std::optional<CueSound> readCueSound(const QString& filePath, QString* problem) {
    // A named pipe or a device would block the read below: only plain files are looked at.
    if (!QFileInfo(filePath).isFile()) {
        *problem = QStringLiteral("not a file");
        return std::nullopt;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    WavLayout layout;
    *problem = readWavLayout(file, &layout);
    if (!problem->isEmpty()) return std::nullopt;
    if (!file.seek(layout.dataStart)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    const QByteArray data = file.read(layout.dataSize);
    // A read can return fewer bytes than asked for, as when the file ends early.
    if (data.size() != layout.dataSize) {
        *problem = QStringLiteral("the data chunk cannot be read");
        return std::nullopt;
    }
    CueSound sound{layout.rate, stereoFrames(data, layout)};
    if (sound.frames.isEmpty()) {
        *problem = QStringLiteral("the data chunk holds less than one sample");
        return std::nullopt;
    }
    return sound;
}

QByteArray wavFile(const CueSound& sound) {
    QByteArray samples = sound.frames;
    // WAV samples are little-endian, the frames in machine order; the swap works on a copy,
    // leaving the sound unchanged.
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        auto* s = reinterpret_cast<qint16*>(samples.data());
        for (qsizetype i = 0; i < samples.size() / 2; ++i) s[i] = qToLittleEndian(s[i]);
    }
    const QByteArray fmt =
        le16(1) + le16(2) + le32(sound.rate) + le32(sound.rate * 4) + le16(4) + le16(16);
    const QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(fmt.size())) + fmt + "data" +
                            le32(quint32(samples.size())) + samples;
    // The RIFF size leaves out its own eight-byte header: 36 bytes plus the samples, so 44 for two
    // frames.
    return "RIFF" + le32(quint32(body.size())) + body;
}

}  // namespace sound
