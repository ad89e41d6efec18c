// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output where no sound server takes the cues: SDL2 with SDL2_mixer (ALSA, or whatever SDL
// finds), loaded at its first play. Each sound has a mixer channel of its own; a play starts it
// from the beginning on its channel, cutting that sound short if it still plays. The output is
// opened at a play and closed after a few seconds of silence, so an idle game holds no device.
// Only the sound thread calls it: SDL's PulseAudio connect and close can wait without bound.

#include <map>
#include <optional>

#include "sound/output.h"

struct Mix_Chunk;

namespace sound::thread {

struct MixerLibrary;

class MixerOutput {
  public:
    explicit MixerOutput(Outcome outcome) : outcome_(std::move(outcome)) {}

    void add(SoundId id, SharedSound sound);
    void remove(SoundId id);
    void play(const Play& play);
    void stop(SoundId id);
    // Notices a lost device, and closes the output after a while of silence.
    void housekeeping();
    bool isOpen() const { return open_; }
    // Closes the output and SDL's sound part, at the end of the process.
    void shutDown();

  private:
    struct Sound {
        SharedSound sound;
        QByteArray wav;  // what SDL2_mixer loads its chunk from
        Mix_Chunk* chunk = nullptr;
        int channel = 0;
    };

    bool openOutput();
    void closeOutput();
    bool initSdl();
    void quitSdl();
    void noteFailure();
    void makeChunk(Sound& s);
    int freeChannel() const;
    bool stalled(Clock::time_point now) const;

    Outcome outcome_;
    const MixerLibrary* sdl_ = nullptr;
    std::map<SoundId, Sound> sounds_;
    bool sdlUp_ = false;
    bool open_ = false;
    bool reportedFailure_ = false;
    Clock::time_point openedAt_;
    std::optional<Clock::time_point> idleSince_;
    std::optional<Clock::time_point> failedAt_;
};

}  // namespace sound::thread
