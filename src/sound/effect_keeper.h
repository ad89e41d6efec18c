// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes and deletes the players' QSoundEffects so that deleting one never waits.
//
// Qt's sample cache waits for its loading thread when an effect whose sound has loaded is deleted,
// and that thread ends only once every load of the process has finished. So while any effect is
// still loading, a retired effect is stopped and kept, and it is deleted as soon as nothing is
// loading any more. Loads can fail to end even for good files (Qt 6.4 now and then loses a request
// that comes while its loading thread is stopping), so this does not rely on the files being
// checked. A load that never ends keeps its retired effects until the process ends: a little
// memory, never a hang.

#include <QSoundEffect>
#include <QUrl>

namespace sound::effects {

QSoundEffect* create(const QUrl& source);
// Stops the effect and deletes it now or, while some effect is loading, later. Never blocks.
void retire(QSoundEffect* effect);
// Retired effects not deleted yet.
int retiredCount();

}  // namespace sound::effects
