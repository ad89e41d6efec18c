// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer_player.h"

#include <QFile>
#include <QFileInfo>

#include "sound/wav_check.h"

namespace sound {

MixerPlayer::~MixerPlayer() {
    close();
}

void MixerPlayer::open(const QString& filePath) {
    close();
    if (!QFileInfo::exists(filePath)) return;  // a missing file leaves this cue silent
    if (const QString problem = wavProblem(filePath); !problem.isEmpty()) {
        qWarning("Sound file %s is not played: %s", qUtf8Printable(filePath),
                 qUtf8Printable(problem));
        return;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return;
    id_ = thread::load(file.readAll());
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
