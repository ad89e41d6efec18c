// SPDX-License-Identifier: GPL-3.0-or-later
// A small program for test_sound: it plays sounds with the real players and ends, so that the test
// can see from outside that the process ends instead of hanging in Qt's sample cache.
//
//   sound_shutdown_child cues DIR   the six cue players on DIR: open, cue, close, end
//   sound_shutdown_child stuck DIR  a load that never ends (DIR/empty.wav, handed to QSoundEffect
//                                   on purpose) beside a loaded sound (DIR/good.wav), both retired
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "sound/effect_keeper.h"
#include "sound/effect_player.h"
#include "sound/sound_cues.h"

namespace {

// Runs the event loop until done() or the deadline; the timer only makes sure the loop wakes up.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int runCues(const QString& dir) {
    std::vector<sound::EffectPlayer*> players;
    sound::setPlayerFactory([&players] {
        auto player = std::make_unique<sound::EffectPlayer>();
        players.push_back(player.get());
        return player;
    });
    sound::SoundCues cues;
    cues.openAll(dir);
    for (int i = 0; i < sound::kCueCount; ++i) cues.cue(static_cast<sound::Cue>(i));
    // By the time the learner quits, every sound that was handed over has long finished loading;
    // closing loaded players is what can wait for ever. Qt 6.4 now and then leaves even a good file
    // loading for ever (a request that meets its loading thread on the way out): the players must
    // close then too.
    const bool loaded = waitUntil(
        [&] {
            return std::none_of(players.begin(), players.end(),
                                [](auto* p) { return p->status() == QSoundEffect::Loading; });
        },
        3000);
    if (!loaded) std::fprintf(stderr, "a sound was still loading when the players were closed\n");
    const auto open =
        std::count_if(players.begin(), players.end(), [](auto* p) { return p->isOpen(); });
    cues.closeAll();
    std::printf("open %d of %d\n", int(open), int(players.size()));
    return 0;
}

int runStuck(const QString& dir) {
    QSoundEffect* stuck = sound::effects::create(QUrl::fromLocalFile(dir + "/empty.wav"));
    QSoundEffect* loaded = sound::effects::create(QUrl::fromLocalFile(dir + "/good.wav"));
    waitUntil([&] { return loaded->status() != QSoundEffect::Loading; }, 5000);
    if (stuck->status() != QSoundEffect::Loading || loaded->status() != QSoundEffect::Ready) {
        std::printf("not the stuck case: status %d and %d\n", stuck->status(), loaded->status());
        return 2;
    }
    sound::effects::retire(loaded);  // deleting it now would wait for the stuck load for ever
    sound::effects::retire(stuck);
    std::printf("retired %d\n", sound::effects::retiredCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("cues")) return runCues(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("stuck")) return runStuck(args[2]);
    std::fprintf(stderr, "usage: sound_shutdown_child cues|stuck DIR\n");
    return 64;
}
