// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decides whether a sound file may be handed to the sound thread at all, and finds its sound.
// The game's sounds are 8- or 16-bit PCM WAV files; a file that is anything else (empty, a few
// bytes of text, a cut-off data chunk, float samples) is not guessed at by a decoder: it leaves
// its cue silent, like a missing file.

#include <QString>
#include <QtGlobal>

class QIODevice;

namespace sound {

// Where a checked WAV file keeps its samples, and their format.
struct WavLayout {
    quint16 channels = 0;  // 1 or 2
    quint16 bits = 0;      // 8 (unsigned) or 16 (signed, little-endian)
    quint32 rate = 0;
    qint64 dataStart = 0;  // offset of the first sample in the file
    qint64 dataSize = 0;   // bytes of samples
};

// Empty when the device holds a complete RIFF/WAVE file with 8- or 16-bit PCM in one or two
// channels and a non-empty data chunk inside it, and `layout` then says where; otherwise why not.
QString readWavLayout(QIODevice& device, WavLayout* layout);

// The same check on a file: empty when it may be played.
QString wavProblem(const QString& filePath);

}  // namespace sound
