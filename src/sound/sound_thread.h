// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one thread of the process that talks to the sound system (SDL2 with SDL2_mixer: PulseAudio,
// PipeWire, ALSA, whichever the desktop has). The window's thread only queues commands here and
// never waits for this thread, so a sound server that is slow, stopped or gone cannot hold up the
// game: its cues are then silent, and they come back when a server is back.
//
// Each loaded sound has a mixer channel of its own. Playing a sound starts it from the beginning
// on its channel (cutting that sound short if it is still playing); sounds on different channels
// play over each other, each to its end. The output is opened when a sound is played and closed
// again after a few seconds of silence, so an idle game keeps no stream open on the server.

#include <QByteArray>

namespace sound::thread {

using SoundId = int;

// Hands over the bytes of a checked WAV file; the id names the sound from now on.
SoundId load(const QByteArray& wav);
void play(SoundId id);
void stop(SoundId id);
void unload(SoundId id);

// What the thread has done so far, for tests and benchmarks.
struct Counts {
    int played = 0;   // sounds started on an open output
    int dropped = 0;  // plays that found no output, or came too late to be worth playing
    int opened = 0;   // times the output was opened
    bool outputOpen = false;
};
Counts counts();

}  // namespace sound::thread
