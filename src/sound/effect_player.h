// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real player, built on QSoundEffect (8- or 16-bit PCM WAV). Without a sound device
// QSoundEffect only warns and never plays: that is the silent case, and nothing waits for it.
// A file that is missing or not such a WAV is never handed to QSoundEffect, so it is silent too.

#include <QSoundEffect>

#include "sound/sound_player.h"

namespace sound {

class EffectPlayer : public SoundPlayer {
  public:
    EffectPlayer();
    ~EffectPlayer() override;

    void open(const QString& filePath) override;
    void play() override;
    void prev() override;
    void stop() override;
    void close() override;

    bool isOpen() const { return effect_ != nullptr; }
    // Null while no sound is open.
    QSoundEffect::Status status() const;

  private:
    QSoundEffect* effect_ = nullptr;
};

}  // namespace sound
