// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decides whether a sound file may be given to QSoundEffect at all. QSoundEffect loads a file on
// a loading thread shared by every effect of the process, and a file it cannot finish reading
// (empty, a few bytes of text, a cut-off data chunk) keeps that thread alive for ever; Qt then
// waits for the thread whenever an effect is deleted. Only a complete 8- or 16-bit PCM WAV is
// therefore handed over; anything else leaves its cue silent, like a missing file.

#include <QString>

namespace sound {

// Empty when the file is a complete RIFF/WAVE file with 8- or 16-bit PCM in one or two channels
// and a non-empty data chunk that lies inside the file; otherwise why it is not.
QString wavProblem(const QString& filePath);

}  // namespace sound
