// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_thread.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sound::thread {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRate = 44100;  // the rate of the game's sounds: the server plays them as they are
constexpr int kChannels = 2;
// About 46 ms of sound per write: half of that, 23 ms, ran dry now and then on a busy machine
// (a 6 ms gap in a cue).
constexpr int kChunkFrames = 2048;
// A play that waited longer than this for the thread (held by a server that did not answer) is
// dropped: a cue heard late belongs to nothing the learner did.
constexpr auto kStale = 1s;
// The mixer asks for sound every 46 ms while the output runs; when it has not for this long, the
// server has stopped taking it (a busy machine delays it by far less).
constexpr auto kStalled = 1s;
constexpr auto kRetryOpen = 1s;  // after a failed open, the next try waits this long
constexpr auto kIdleClose = 3s;  // silence after which the output is closed
constexpr auto kHousekeeping = 100ms;
constexpr auto kExitWait = 500ms;  // how long the end of the process waits for the thread
constexpr std::size_t kQueueLimit = 64;

// When the mixer last filled a buffer (0: not since the output was opened).
std::atomic<Clock::rep> lastMix{0};

// Runs on SDL's audio thread after each buffer is mixed. A long pause before it means the server
// took nothing for a while (it was stopped): the sounds started meanwhile would now be heard late,
// for nothing the learner is doing now, so they are ended and this buffer is silence.
void afterMix(void*, Uint8* stream, int len) {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const Clock::rep before = lastMix.exchange(now, std::memory_order_relaxed);
    if (before != 0 && Clock::duration(now - before) > kStalled) {
        SDL_memset(stream, 0, len);
        if (Mix_Playing(-1) > 0)
            std::fprintf(
                stderr,
                "sound: the server took no sound for %lld ms; the sounds "
                "started meanwhile are ended\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           Clock::duration(now - before))
                                           .count()));
        Mix_HaltChannel(-1);  // the audio lock is held here already, and it is recursive
    }
}

struct Command {
    enum Kind { Load, Play, Stop, Unload } kind;
    SoundId id;
    QByteArray wav;
    Clock::time_point sent;
};

class SoundThread {
  public:
    SoundThread() : worker_([this] { run(); }) {}

    void send(Command c) {
        {
            std::lock_guard lock(mutex_);
            // A thread held up by the server must not collect plays without end.
            if (queue_.size() >= kQueueLimit && c.kind == Command::Play) {
                ++counts_.dropped;
                return;
            }
            queue_.push_back(std::move(c));
        }
        wake_.notify_one();
    }

    SoundId newId() { return nextId_.fetch_add(1); }

    Counts counts() {
        std::lock_guard lock(mutex_);
        return counts_;
    }

    // At the end of the process: asks the thread to close the output and waits a little. A
    // thread held by a stopped server is left behind; the process ends without it.
    void finish() {
        std::unique_lock lock(mutex_);
        quit_ = true;
        wake_.notify_one();
        if (finished_.wait_for(lock, kExitWait, [this] { return done_; })) {
            lock.unlock();
            worker_.join();
        } else {
            worker_.detach();
        }
    }

  private:
    struct Sound {
        QByteArray wav;
        Mix_Chunk* chunk = nullptr;
        int channel = 0;
    };

    void run() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            // With the output closed there is nothing to look after until the next command.
            const auto ready = [this] { return quit_ || !queue_.empty(); };
            if (open_)
                wake_.wait_for(lock, kHousekeeping, ready);
            else
                wake_.wait(lock, ready);
            std::deque<Command> batch;
            batch.swap(queue_);
            lock.unlock();
            for (Command& c : batch) handle(c);
            housekeeping();
            lock.lock();
        }
        lock.unlock();
        closeOutput();
        quitSdl();
        // SDL keeps its error text and other data per thread, and frees it by itself only on
        // threads it made: this one is ours.
        SDL_TLSCleanup();
        lock.lock();
        done_ = true;
        finished_.notify_all();
    }

    void handle(Command& c) {
        switch (c.kind) {
            case Command::Load: {
                const int channel = freeChannel();
                Sound& s = sounds_[c.id];
                s.wav = std::move(c.wav);
                s.channel = channel;
                if (open_) makeChunk(s);
                break;
            }
            case Command::Play:
                count(playNow(c) ? &Counts::played : &Counts::dropped);
                break;
            case Command::Stop:
                if (open_ && sounds_.count(c.id)) Mix_HaltChannel(sounds_[c.id].channel);
                break;
            case Command::Unload:
                if (auto it = sounds_.find(c.id); it != sounds_.end()) {
                    if (open_) Mix_HaltChannel(it->second.channel);
                    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
                    sounds_.erase(it);
                }
                break;
        }
    }

    // A sound started while the server is stopped does not advance, and is ended when the server
    // takes sound again (afterMix): it is never heard late.
    bool playNow(const Command& c) {
        auto it = sounds_.find(c.id);
        if (it == sounds_.end()) return false;
        const auto waited = Clock::now() - c.sent;
        if (waited > kStale) {
            std::fprintf(
                stderr, "sound: a play waited %lld ms and is dropped\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
            return false;
        }
        if (!openOutput()) return false;
        Sound& s = it->second;
        if (!s.chunk || Mix_PlayChannel(s.channel, s.chunk, 0) < 0) {
            std::fprintf(stderr, "sound: a sound did not start: %s\n", Mix_GetError());
            return false;
        }
        return true;
    }

    bool stalled(Clock::time_point now) const {
        const Clock::time_point mixed{Clock::duration(lastMix.load(std::memory_order_relaxed))};
        return now - std::max(mixed, openedAt_) > kStalled;
    }

    int freeChannel() const {
        std::vector<bool> used;
        for (const auto& [id, s] : sounds_) {
            if (s.channel >= int(used.size())) used.resize(s.channel + 1);
            used[s.channel] = true;
        }
        int ch = 0;
        while (ch < int(used.size()) && used[ch]) ++ch;
        if (open_ && ch >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(ch + 1);
        return ch;
    }

    void makeChunk(Sound& s) {
        s.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(s.wav.constData(), int(s.wav.size())), 1);
        if (!s.chunk) std::fprintf(stderr, "sound: a sound cannot be played: %s\n", Mix_GetError());
    }

    bool openOutput() {
        if (open_) return true;
        const auto now = Clock::now();
        if (failedAt_ && now - *failedAt_ < kRetryOpen) return false;
        lastMix.store(0, std::memory_order_relaxed);
        // Devices that came and went while the output was closed are not this output's loss.
        if (sdlUp_) SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
        if (!initSdl() ||
            Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) < 0) {
            noteFailure();
            // Drivers are chosen when SDL starts its sound part: start it afresh next time, so
            // that a server that has come back (or gone) is found.
            quitSdl();
            return false;
        }
        open_ = true;
        openedAt_ = Clock::now();
        idleSince_.reset();
        failedAt_.reset();
        reportedFailure_ = false;
        int channels = 1;
        for (const auto& [id, s] : sounds_) channels = std::max(channels, s.channel + 1);
        Mix_AllocateChannels(channels);
        Mix_SetPostMix(&afterMix, nullptr);
        for (auto& [id, s] : sounds_) makeChunk(s);
        count(&Counts::opened);
        setOpen(true);
        return true;
    }

    void noteFailure() {
        failedAt_ = Clock::now();
        if (!reportedFailure_)
            std::fprintf(stderr, "sound: no sound output (%s); the cues are silent for now\n",
                         SDL_GetError());
        reportedFailure_ = true;
    }

    void closeOutput() {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [id, s] : sounds_) {
            if (s.chunk) Mix_FreeChunk(s.chunk);
            s.chunk = nullptr;
        }
        Mix_CloseAudio();
        open_ = false;
        setOpen(false);
    }

    bool initSdl() {
        if (sdlUp_) return true;
        // The game keeps its own handling of SIGINT and SIGTERM, and names itself to the server.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "テラヴィア");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "効果音");
        sdlUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0;
        return sdlUp_;
    }

    void quitSdl() {
        if (!sdlUp_) return;
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
        sdlUp_ = false;
    }

    void housekeeping() {
        if (!open_) return;
        // A server that went away takes the output with it: close ours, open anew on the next
        // play.
        bool lost = false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture) lost = true;
        if (lost) {
            std::fprintf(stderr, "sound: the sound output was lost\n");
            closeOutput();
            quitSdl();
            return;
        }
        const auto now = Clock::now();
        if (Mix_Playing(-1) > 0 || stalled(now)) {
            idleSince_.reset();
        } else if (!idleSince_) {
            idleSince_ = now;
        } else if (now - *idleSince_ > kIdleClose) {
            closeOutput();
        }
    }

    void count(int Counts::*field) {
        std::lock_guard lock(mutex_);
        ++(counts_.*field);
    }

    void setOpen(bool open) {
        std::lock_guard lock(mutex_);
        counts_.outputOpen = open;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Command> queue_;
    Counts counts_;
    bool quit_ = false;
    bool done_ = false;
    std::atomic<SoundId> nextId_{1};

    // Only the worker touches these.
    std::map<SoundId, Sound> sounds_;
    bool sdlUp_ = false;
    bool open_ = false;
    bool reportedFailure_ = false;
    Clock::time_point openedAt_;
    std::optional<Clock::time_point> idleSince_;
    std::optional<Clock::time_point> failedAt_;

    std::thread worker_;  // last: starts once everything above exists
};

// Made on first use and never deleted: a thread left behind at the end of the process may
// still be inside it. The end of the process only asks it to finish.
SoundThread& soundThread() {
    static SoundThread* instance = new SoundThread();
    static struct AtExit {
        ~AtExit() { instance->finish(); }
    } atExit;
    return *instance;
}

}  // namespace

SoundId load(const QByteArray& wav) {
    SoundThread& t = soundThread();
    const SoundId id = t.newId();
    t.send({Command::Load, id, wav, Clock::now()});
    return id;
}

void play(SoundId id) {
    soundThread().send({Command::Play, id, {}, Clock::now()});
}

void stop(SoundId id) {
    soundThread().send({Command::Stop, id, {}, Clock::now()});
}

void unload(SoundId id) {
    soundThread().send({Command::Unload, id, {}, Clock::now()});
}

Counts counts() {
    return soundThread().counts();
}

}  // namespace sound::thread
