// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer_player.h"

#include <QFileInfo>

#include "sound/cue_sound.h"

namespace sound {

MixerPlayer::~MixerPlayer() {
    close();
}

void MixerPlayer::open(const QString& filePath) {
    close();
    if (!QFileInfo::exists(filePath)) return;  // a missing file leaves this cue silent
    QString problem;
    std::optional<CueSound> sound = readCueSound(filePath, &problem);
    if (!sound) {
        qWarning("Sound file %s is not played: %s", qUtf8Printable(filePath),
                 qUtf8Printable(problem));
        return;
    }
    id_ = thread::load(std::move(*sound));
}

void MixerPlayer::play() {
    if (id_) thread::play(id_);
}

// A play always starts the sound from its beginning, and a sound already playing is allowed to
// finish, so rewinding has nothing to do.
void MixerPlayer::prev() {}

void MixerPlayer::stop() {
    if (id_) thread::stop(id_);
}

void MixerPlayer::close() {
    if (id_) thread::unload(id_);
    id_ = 0;
}

}  // namespace sound
