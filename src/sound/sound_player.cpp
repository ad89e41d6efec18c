// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_player.h"

#include "sound/effect_player.h"

namespace sound {
namespace {

PlayerFactory& factory() {
    // Built on the first call, so static initializers elsewhere can already use it.
    static PlayerFactory instance;
    return instance;
}

}  // namespace

std::unique_ptr<SoundPlayer> makePlayer() {
    // The first call fetches the stored function, the second runs it.
    if (factory()) return factory()();
    return std::make_unique<EffectPlayer>();
}

void setPlayerFactory(PlayerFactory f) {
    factory() = std::move(f);
}

}  // namespace sound
