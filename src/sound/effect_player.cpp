#include "sound/effect_player.h"

#include <QFileInfo>
#include <QUrl>

namespace sound {

EffectPlayer::EffectPlayer() = default;

EffectPlayer::~EffectPlayer() {
    close();
}

void EffectPlayer::open(const QString& filePath) {
    close();
    if (!QFileInfo(filePath).isFile()) return;  // a missing file leaves this cue silent
    effect_ = new QSoundEffect();
    effect_->setSource(QUrl::fromLocalFile(filePath));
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
    delete effect_;
    effect_ = nullptr;
}

}  // namespace sound
