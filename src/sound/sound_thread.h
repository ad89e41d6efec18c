// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one thread of the process that talks to the sound system. The window's thread only queues
// commands here and never waits for this thread, so a sound server that is slow, stopped or gone
// cannot hold up the game: its cues are then silent, and they come back when a server is back.
//
// Where a sound server runs (PulseAudio, or PipeWire's PulseAudio service), each play is a
// stream of its own on one connection to it (server_output.h); where none does, SDL2_mixer plays
// the sounds on a device (mixer_output.h). Either way a play starts the sound from its beginning
// (cutting that sound short if it is still playing), and different sounds play over each other,
// each to its end.

#include "sound/cue_sound.h"

namespace sound::thread {

using SoundId = int;

// The thread's first step, loading libpulse, takes a few milliseconds of the process that the
// window's thread would lose beside it (the loader's and the memory map's locks). The game's
// start defers it until its first window is drawn; a play before then loads it at once.
void deferLibraryLoad();
void loadLibraryNow();

// Hands over the sound of a checked WAV file; the id names the sound from now on.
SoundId load(CueSound sound);
void play(SoundId id);
void stop(SoundId id);
void unload(SoundId id);

// What the thread has done so far, for tests and benchmarks.
struct Counts {
    int played = 0;   // sounds started on an output
    int dropped = 0;  // plays that found no output, or came too late to be worth playing
    int opened = 0;   // times an output was opened (a server connected, or a device)
    bool outputOpen = false;
};
Counts counts();

}  // namespace sound::thread
