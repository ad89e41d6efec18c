// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sound players of the main window, each bound for the run to one WAV file in the start
// directory, and the cues the quiz plays on them.

#include <QString>
#include <array>
#include <memory>

#include "sound/sound_player.h"

namespace sound {

enum class Cue { MMC, MMCerai, MMCstart, MMCbad, MMCputi, MMCshut };
inline constexpr int kCueCount = 6;

// The file literal of each player, in opening order.
const QString& cueFileLiteral(Cue cue);

class SoundCues {
  public:
    // Opens the six players in the order MMC, MMCerai, MMCstart, MMCbad, MMCputi, MMCshut.
    void openAll(const QString& startDir);
    // Sends "close" to each player once.
    void closeAll();
    bool isOpen() const { return opened_; }

    // "play" then "prev": the usual way to sound a cue, heard from its start every time.
    void cue(Cue cue);
    void play(Cue cue);
    void prev(Cue cue);
    void stop(Cue cue);

  private:
    SoundPlayer* player(Cue cue) const;

    std::array<std::unique_ptr<SoundPlayer>, kCueCount> players_;
    bool opened_ = false;
};

}  // namespace sound
