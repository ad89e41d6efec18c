// SPDX-License-Identifier: GPL-3.0-or-later
// A small program for test_sound: it plays cues with the real players and ends, so that the test
// can see from outside that the process ends, sound system or not, and what was played.
//
//   sound_shutdown_child cues DIR   the six cue players on DIR: open, cue, wait until the sound
//                                   thread has dealt with every play, close, end
//   sound_shutdown_child deferred-cues DIR
//                                   the same with the sound library's load deferred, as the
//                                   game's start defers it until its first window is drawn
//   sound_shutdown_child together A B BYTES
//                                   two players on the files A and B, cued at once; ends once
//                                   both plays are dealt with and, where SDL's disk driver writes
//                                   the mix to a file (SDL_DISKAUDIOFILE), that file has BYTES
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "sound/mixer_player.h"
#include "sound/sound_cues.h"
#include "sound/sound_thread.h"

namespace {

int runCues(const QString& dir, bool deferred) {
    if (deferred) sound::thread::deferLibraryLoad();  // as the game's start does
    std::vector<sound::MixerPlayer*> players;
    sound::setPlayerFactory([&players] {
        auto player = std::make_unique<sound::MixerPlayer>();
        players.push_back(player.get());
        return player;
    });
    sound::SoundCues cues;
    cues.openAll(dir);
    const int open =
        int(std::count_if(players.begin(), players.end(), [](auto* p) { return p->isOpen(); }));
    for (int i = 0; i < sound::kCueCount; ++i) cues.cue(static_cast<sound::Cue>(i));
    // Played where there is an output, dropped where there is none: either way within a bound.
    QDeadlineTimer deadline(5000);
    auto dealt = [] {
        const sound::thread::Counts c = sound::thread::counts();
        return c.played + c.dropped;
    };
    while (dealt() < open && !deadline.hasExpired()) QThread::msleep(10);
    cues.closeAll();
    std::printf("open %d of %d, %d plays dealt with\n", open, int(players.size()), dealt());
    return 0;
}

int runTogether(const QString& a, const QString& b, qint64 bytes) {
    sound::MixerPlayer first, second;
    first.open(a);
    second.open(b);
    first.play();
    second.play();
    QDeadlineTimer deadline(10000);
    auto dealt = [] {
        const sound::thread::Counts c = sound::thread::counts();
        return c.played + c.dropped;
    };
    while (dealt() < 2 && !deadline.hasExpired()) QThread::msleep(10);
    const QString mix = qEnvironmentVariable("SDL_DISKAUDIOFILE");
    while (!mix.isEmpty() && QFileInfo(mix).size() < bytes && !deadline.hasExpired())
        QThread::msleep(10);
    const sound::thread::Counts c = sound::thread::counts();
    std::printf("played %d, dropped %d\n", c.played, c.dropped);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("cues")) return runCues(args[2], false);
    if (args.size() == 3 && args[1] == QLatin1String("deferred-cues"))
        return runCues(args[2], true);
    if (args.size() == 5 && args[1] == QLatin1String("together"))
        return runTogether(args[2], args[3], args[4].toLongLong());
    std::fprintf(stderr,
                 "usage: sound_shutdown_child cues DIR | deferred-cues DIR | together A B BYTES\n");
    return 64;
}
