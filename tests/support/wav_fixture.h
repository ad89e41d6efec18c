// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds small WAV files byte by byte, so that each test shows the exact header it feeds in.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace wav_fixture {

struct Format {
    quint16 tag = 1;  // 1 integer PCM, 3 IEEE float
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
};

inline QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2) c += '\0';  // RIFF pads every chunk to an even length
    return c;
}

inline QByteArray fmtChunk(const Format& f) {
    const quint16 block = quint16(f.channels * f.bits / 8);
    return chunk("fmt ", le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(f.rate * block) +
                             le16(block) + le16(f.bits));
}

inline QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// A tenth of a second of silence.
inline QByteArray wav(const Format& f = {}) {
    const int bytes = int(f.rate / 10) * f.channels * (f.bits / 8);
    return riff(fmtChunk(f) + chunk("data", QByteArray(bytes, f.bits == 8 ? '\x80' : '\0')));
}

inline bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace wav_fixture
