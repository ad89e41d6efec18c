// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the sound thread's two outputs share: a play as the window's thread sent it, when a play
// has waited too long to be worth hearing, and how an output tells what became of each play.

#include <chrono>
#include <functional>
#include <memory>

#include "sound/cue_sound.h"
#include "sound/sound_thread.h"

namespace sound::thread {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A play that waited longer than this (for a server that did not answer) is dropped: a cue heard
// late belongs to nothing the learner did.
inline constexpr auto kStale = 1s;
// After an output failed to open, the next try waits this long.
inline constexpr auto kRetryOpen = 1s;

struct Play {
    SoundId id = 0;
    Clock::time_point sent;
};

// True (and said on stderr) when the play has waited too long.
bool isStale(const Play& play, Clock::time_point now);

// Called once for every play an output was given: played (started on the output) or not.
using Outcome = std::function<void(bool played)>;

using SharedSound = std::shared_ptr<const CueSound>;

}  // namespace sound::thread
