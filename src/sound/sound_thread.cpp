// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_thread.h"

#include <pulse/mainloop.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "sound/mixer_output.h"
#include "sound/output.h"
#include "sound/server_output.h"

namespace sound::thread {
namespace {

// Whether the thread is to wait with libpulse until loadLibraryNow() (see the header).
std::atomic<bool> libraryDeferred{false};

constexpr auto kHousekeeping = 100ms;
constexpr auto kExitWait = 500ms;  // how long the end of the process waits for the thread
constexpr std::size_t kQueueLimit = 64;

struct Command {
    enum Kind { Load, Play, Stop, Unload } kind;
    SoundId id;
    SharedSound sound;
    Clock::time_point sent;
};

// The thread waits in libpulse's main loop, which also carries the server output's
// connection; the window's thread wakes it through an eventfd that the loop watches.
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
        mayLoad_.notify_all();
        wake();
    }

    void loadLibrary() {
        std::lock_guard lock(mutex_);
        mayLoad_.notify_all();
    }

    SoundId newId() { return nextId_.fetch_add(1); }

    Counts counts() {
        std::lock_guard lock(mutex_);
        return counts_;
    }

    // At the end of the process: asks the thread to close the outputs and waits a little. A
    // thread held by a stopped server is left behind; the process ends without it.
    void finish() {
        std::unique_lock lock(mutex_);
        quit_ = true;
        mayLoad_.notify_all();
        lock.unlock();
        wake();
        lock.lock();
        if (finished_.wait_for(lock, kExitWait, [this] { return done_; })) {
            lock.unlock();
            worker_.join();
        } else {
            worker_.detach();
        }
    }

  private:
    void wake() {
        const eventfd_t one = 1;
        if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
    }

    static void onWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
        eventfd_t n;
        (void)!read(fd, &n, sizeof n);
    }

    // Until the game's first window is drawn, unless a sound is to be played before; false
    // when the process ends first.
    bool waitUntilTheLibraryMayLoad() {
        std::unique_lock lock(mutex_);
        mayLoad_.wait(lock, [this] {
            return !libraryDeferred || quit_ ||
                   std::any_of(queue_.begin(), queue_.end(),
                               [](const Command& c) { return c.kind == Command::Play; });
        });
        return !quit_;
    }

    void endWithoutOutputs() {
        std::lock_guard lock(mutex_);
        done_ = true;
        finished_.notify_all();
    }

    void run() {
        if (!waitUntilTheLibraryMayLoad()) return endWithoutOutputs();
        pa_mainloop* loop = pa_mainloop_new();
        // Without libpulse (pulse_library.cpp says why on stderr) the cues stay silent.
        if (!loop) return endWithoutOutputs();
        pa_mainloop_api* api = pa_mainloop_get_api(loop);
        pa_io_event* wakeEvent = api->io_new(api, wakeFd_, PA_IO_EVENT_INPUT, &onWake, this);
        {
            MixerOutput mixer([this](bool played) { count(played); });
            ServerOutput server(
                api, [this](bool played) { count(played); },
                [&mixer](const thread::Play& p) { mixer.play(p); });
            mixer_ = &mixer;
            server_ = &server;
            std::unique_lock lock(mutex_);
            while (!quit_) {
                std::deque<Command> batch;
                batch.swap(queue_);
                lock.unlock();
                for (Command& c : batch) handle(c);
                server.housekeeping();
                mixer.housekeeping();
                noteOutputs();
                // With nothing open or under way there is nothing to look after until the next
                // command or server event.
                const bool watch = mixer.isOpen() || server.busy();
                pa_mainloop_prepare(
                    loop, watch ? int(std::chrono::microseconds(kHousekeeping).count()) : -1);
                pa_mainloop_poll(loop);
                pa_mainloop_dispatch(loop);
                lock.lock();
            }
            lock.unlock();
            server.disconnect();
            mixer.shutDown();
            mixer_ = nullptr;
            server_ = nullptr;
        }
        api->io_free(wakeEvent);
        pa_mainloop_free(loop);
        std::lock_guard lock(mutex_);
        done_ = true;
        finished_.notify_all();
    }

    void handle(Command& c) {
        switch (c.kind) {
            case Command::Load:
                mixer_->add(c.id, c.sound);
                server_->add(c.id, c.sound);
                break;
            case Command::Play:
                if (isStale({c.id, c.sent}, Clock::now()))
                    count(false);
                else if (!server_->play({c.id, c.sent}))
                    mixer_->play({c.id, c.sent});
                break;
            case Command::Stop:
                server_->stop(c.id);
                mixer_->stop(c.id);
                break;
            case Command::Unload:
                server_->remove(c.id);
                mixer_->remove(c.id);
                break;
        }
    }

    void count(bool played) {
        std::lock_guard lock(mutex_);
        ++(played ? counts_.played : counts_.dropped);
    }

    void noteOutputs() {
        const bool open = mixer_->isOpen() || server_->isReady();
        std::lock_guard lock(mutex_);
        if (open && !counts_.outputOpen) ++counts_.opened;
        counts_.outputOpen = open;
    }

    std::mutex mutex_;
    std::condition_variable finished_;
    std::condition_variable mayLoad_;
    std::deque<Command> queue_;
    Counts counts_;
    bool quit_ = false;
    bool done_ = false;
    std::atomic<SoundId> nextId_{1};
    const int wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    // Only the worker touches these.
    MixerOutput* mixer_ = nullptr;
    ServerOutput* server_ = nullptr;

    std::thread worker_;  // last: starts once everything above exists
};

// Made on first use and never deleted: a thread left behind at the end of the process may
// still be inside it. The end of the process only asks it to finish.
SoundThread* existing = nullptr;

SoundThread& soundThread() {
    static SoundThread* instance = existing = new SoundThread();
    static struct AtExit {
        ~AtExit() { instance->finish(); }
    } atExit;
    return *instance;
}

}  // namespace

void deferLibraryLoad() {
    libraryDeferred = true;
}

void loadLibraryNow() {
    libraryDeferred = false;
    if (existing) existing->loadLibrary();
}

SoundId load(CueSound sound) {
    SoundThread& t = soundThread();
    const SoundId id = t.newId();
    t.send({Command::Load, id, std::make_shared<const CueSound>(std::move(sound)), Clock::now()});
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
