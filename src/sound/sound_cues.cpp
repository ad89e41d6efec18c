// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_cues.h"

#include "core/paths.h"

namespace sound {

const QString& cueFileLiteral(Cue cue) {
    // Entries follow the order of the Cue enumerators because the enumerator's value is the index:
    // MMCbad is 3 and picks \dog.wav.
    static const std::array<QString, kCueCount> literals = {
        QStringLiteral("\\good2.WAV"),    QStringLiteral("\\beste.WAV"),
        QStringLiteral("\\COMPLETE.WAV"), QStringLiteral("\\dog.wav"),
        QStringLiteral("\\dialog.WAV"),   QStringLiteral("\\drop.WAV")};
    return literals[static_cast<int>(cue)];
}

void SoundCues::openAll(const QString& startDir) {
    for (int i = 0; i < kCueCount; ++i) {
        players_[i] = makePlayer();
        players_[i]->open(core::resolveDataPath(startDir, cueFileLiteral(static_cast<Cue>(i))));
    }
    opened_ = true;
}

void SoundCues::closeAll() {
    for (auto& p : players_) {
        // The null check lets this run before openAll or a second time; after the reset, player()
        // returns null and later cues do nothing.
        if (p) p->close();
        p.reset();
    }
    opened_ = false;
}

// Before the players are opened (the preselection during Load) a cue does nothing.
SoundPlayer* SoundCues::player(Cue cue) const {
    // The array keeps ownership, so the pointer holds good only until closeAll or another openAll
    // replaces the player.
    return players_[static_cast<int>(cue)].get();
}

void SoundCues::cue(Cue c) {
    play(c);
    prev(c);
}

void SoundCues::play(Cue c) {
    if (SoundPlayer* p = player(c)) p->play();
}

void SoundCues::prev(Cue c) {
    if (SoundPlayer* p = player(c)) p->prev();
}

void SoundCues::stop(Cue c) {
    if (SoundPlayer* p = player(c)) p->stop();
}

}  // namespace sound
