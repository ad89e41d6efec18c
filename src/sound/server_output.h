// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output where a sound server runs (PulseAudio, or PipeWire through its PulseAudio service),
// on one connection kept open: each play is a playback stream of its own that is handed the whole
// sound at once and drained, as `paplay` plays a file, and the server mixes the streams. So no
// buffer of ours stands between a key and its cue, nothing of ours can run dry on a busy machine,
// and the server's mix decides when the sound begins. (The server's sample cache begins a sound
// later than a stream does, and PipeWire's cuts the last 18 ms of a sound.) Runs on the sound
// thread's libpulse main loop; nothing here waits for the server.
//
// A stream's sound is only written once the server has created the stream: a server that was
// stopped (SIGSTOP) and goes on creates the streams it was asked for late, and they are closed
// without sound. A server that goes away is connected to again at the next play (at most once a
// second).

#include <pulse/context.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "sound/output.h"

namespace sound::thread {

class ServerOutput {
  public:
    // Plays that cannot go to a server because none runs (or it went away while they waited)
    // are handed to `fallback`.
    using Fallback = std::function<void(const Play&)>;

    ServerOutput(pa_mainloop_api* loop, Outcome outcome, Fallback fallback);
    ~ServerOutput();
    ServerOutput(const ServerOutput&) = delete;
    ServerOutput& operator=(const ServerOutput&) = delete;

    void add(SoundId id, SharedSound sound);
    void remove(SoundId id);
    // False when no server is to be tried now (none answered the last try, under a second ago):
    // the play is the caller's to give elsewhere.
    bool play(const Play& play);
    void stop(SoundId id);
    // Drops plays that waited too long, and gives up a connection that does not come up.
    void housekeeping();
    bool isReady() const { return state_ == State::Ready; }
    // Something is under way that housekeeping must look after.
    bool busy() const;
    void disconnect();

  private:
    enum class State { Disconnected, Connecting, Ready };

    // One play of a sound: its stream, from the request until the server has played it out.
    struct Voice {
        ServerOutput* owner = nullptr;
        SoundId id = 0;
        Play play;
        SharedSound sound;
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
        bool written = false;
        bool ended = false;  // cut or given up before the server had made its stream
    };

    bool connect();
    void lost(const char* why);
    void start(const Play& play);
    void end(Voice* voice);
    void release(Voice* voice);
    void endAll();
    void ready(Voice* voice);
    void releaseDead();

    static void onContextState(pa_context* c, void* self);
    static void onStreamState(pa_stream* stream, void* voice);
    static void onStarted(pa_stream* stream, void* voice);
    static void onDrained(pa_stream* stream, int success, void* voice);

    pa_mainloop_api* loop_;
    Outcome outcome_;
    Fallback fallback_;
    pa_context* context_ = nullptr;
    std::vector<pa_context*> deadContexts_;  // released outside their own callbacks
    std::vector<pa_stream*> deadStreams_;
    State state_ = State::Disconnected;
    Clock::time_point connectStarted_;
    std::optional<Clock::time_point> failedAt_;
    bool reportedAbsence_ = false;  // "no sound server" said once until one answers

    std::map<SoundId, SharedSound> sounds_;
    std::deque<Play> pending_;  // plays waiting for the connection
    // Every stream not yet played out, by its voice; the voice of each sound's latest play.
    std::map<Voice*, std::unique_ptr<Voice>> voices_;
    std::map<SoundId, Voice*> latest_;
};

}  // namespace sound::thread
