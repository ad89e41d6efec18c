// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound of one cue as both outputs play it: the samples of a checked WAV file as 16-bit
// stereo at the file's own rate, at half their level. Cues overlap (the faultless try's fanfare
// and the drop of the next click, a start sound over a click), and two sounds at full level add
// up past full scale, which the server or the mixer then clips; at half level any two sum within
// it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace sound {

// Each sample is shifted right by this many bits: 6 dB of headroom, for two cues at once.
inline constexpr int kHeadroomBits = 1;

struct CueSound {
    quint32 rate = 0;
    QByteArray frames;  // interleaved left, right; signed 16-bit in the machine's byte order

    qsizetype frameCount() const { return frames.size() / 4; }
};

// The cue's sound, or nothing (and why) when the file is missing, unreadable or not a WAV file
// that may be played (wav_check.h).
std::optional<CueSound> readCueSound(const QString& filePath, QString* problem);

// A plain 16-bit stereo WAV file of the sound, for a loader that takes files.
QByteArray wavFile(const CueSound& sound);

}  // namespace sound
