#pragma once
// The real player, built on QSoundEffect (16-bit PCM WAV). Without a sound device QSoundEffect
// only warns and never plays: that is the silent case, and nothing waits for it.

#include <QPointer>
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

  private:
    QSoundEffect* effect_ = nullptr;
};

}  // namespace sound
