// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real player: a checked WAV file's sound handed to the sound thread, which plays it through
// the sound server or SDL2_mixer. Nothing here waits for the sound system. A file that is missing
// or not a complete 8- or 16-bit PCM WAV is never handed over, so its cue is silent.

#include "sound/sound_player.h"
#include "sound/sound_thread.h"

namespace sound {

class MixerPlayer : public SoundPlayer {
  public:
    MixerPlayer() = default;
    ~MixerPlayer() override;
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    void open(const QString& filePath) override;
    void play() override;
    void prev() override;
    void stop() override;
    void close() override;

    bool isOpen() const { return id_ != 0; }

  private:
    thread::SoundId id_ = 0;
};

}  // namespace sound
