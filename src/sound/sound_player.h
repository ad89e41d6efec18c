// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A WAV player as the quiz uses it: open a file once, then "play", "prev" (back to the start),
// "stop" and "close". Playing never waits. A player whose file cannot be opened stays silent.

#include <QString>
#include <functional>
#include <memory>

namespace sound {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void open(const QString& filePath) = 0;
    virtual void play() = 0;
    virtual void prev() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

// Players are made through one factory, so that tests can record what is played.
using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
std::unique_ptr<SoundPlayer> makePlayer();
void setPlayerFactory(PlayerFactory factory);  // empty restores the QSoundEffect player

}  // namespace sound
