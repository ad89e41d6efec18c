// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decides whether a sound file may be handed to the sound thread at all. The game's sounds are
// 8- or 16-bit PCM WAV files; a file that is anything else (empty, a few bytes of text, a cut-off
// data chunk, float samples) is not guessed at by a decoder: it leaves its cue silent, like a
// missing file.

#include <QString>

namespace sound {

// Empty when the file is a complete RIFF/WAVE file with 8- or 16-bit PCM in one or two channels
// and a non-empty data chunk that lies inside the file; otherwise why it is not.
QString wavProblem(const QString& filePath);

}  // namespace sound
