// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/effect_player.h"

#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "sound/effect_keeper.h"
#include "sound/wav_check.h"

namespace sound {

EffectPlayer::EffectPlayer() = default;

EffectPlayer::~EffectPlayer() {
    close();
}

void EffectPlayer::open(const QString& filePath) {
    close();
    if (!QFileInfo::exists(filePath)) return;  // a missing file leaves this cue silent
    if (const QString problem = wavProblem(filePath); !problem.isEmpty()) {
        qWarning("Sound file %s is not played: %s", qUtf8Printable(filePath),
                 qUtf8Printable(problem));
        return;
    }
    effect_ = effects::create(QUrl::fromLocalFile(filePath));
}

void EffectPlayer::play() {
    if (effect_) effect_->play();
}

// QSoundEffect always starts from the beginning, and a sound already playing is allowed to
// finish, so rewinding has nothing to do.
void EffectPlayer::prev() {}

void EffectPlayer::stop() {
    if (effect_) effect_->stop();
}

void EffectPlayer::close() {
    effects::retire(std::exchange(effect_, nullptr));
}

QSoundEffect::Status EffectPlayer::status() const {
    return effect_ ? effect_->status() : QSoundEffect::Null;
}

}  // namespace sound
