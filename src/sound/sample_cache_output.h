// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The output where a sound server runs (PulseAudio, or PipeWire through its PulseAudio service):
// each sound is uploaded once into the server's sample cache, and a play asks the server to play
// it, as desktop event sounds are played. The server mixes it into its sink at its next block, so
// no buffer of ours stands between a key and its cue, and no stream of ours can run dry on a busy
// machine. Runs on the sound thread's libpulse main loop; nothing here waits for the server.
//
// A server that is stopped (SIGSTOP) would play what it was sent once it goes on, late: a play is
// therefore only sent once the server has answered a request sent after it (one round trip), and
// a play answered too late is ended at once. A server that goes away is connected to again at the
// next play (at most once a second), and the sounds are uploaded again.

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>

#include <QByteArray>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "sound/output.h"

namespace sound::thread {

class SampleCacheOutput {
  public:
    // Plays that cannot go to a server because none runs (or it went away while they waited)
    // are handed to `fallback`.
    using Fallback = std::function<void(const Play&)>;

    SampleCacheOutput(pa_mainloop_api* loop, Outcome outcome, Fallback fallback);
    ~SampleCacheOutput();
    SampleCacheOutput(const SampleCacheOutput&) = delete;
    SampleCacheOutput& operator=(const SampleCacheOutput&) = delete;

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
    bool busy() const { return state_ == State::Connecting || !pending_.empty() || pinging_; }
    void disconnect();

  private:
    enum class State { Disconnected, Connecting, Ready };

    struct Sound {
        SampleCacheOutput* owner = nullptr;
        SoundId id = 0;
        SharedSound sound;
        QByteArray name;  // its name in the server's cache: from its content
        pa_stream* upload = nullptr;
        qsizetype uploaded = 0;           // bytes written to the upload stream
        bool cached = false;              // the server has it
        std::optional<uint32_t> playing;  // the server's sink input of its last play
        quint64 lastPlay = 0;             // sequence number of its last play sent
        quint64 lastStop = 0;             // sequence number of its last stop
    };

    struct PlayRequest {
        SampleCacheOutput* owner;
        SoundId id;
        Play play;
        quint64 sequence;
    };

    bool connect();
    void lost(const char* why);
    void upload(Sound& s);
    void endUpload(Sound& s);
    void ping();
    void servePending();
    void send(Sound& s, const Play& play);
    void started(PlayRequest* request, uint32_t sinkInput);
    void kill(uint32_t sinkInput);
    void releaseDead();

    static void onContextState(pa_context* c, void* self);
    static void onUploadState(pa_stream* stream, void* sound);
    static void onUploadWrite(pa_stream* stream, size_t bytes, void* sound);
    static void onPong(pa_context* c, const pa_stat_info* info, void* self);
    static void onSinkInputEvent(pa_context* c, pa_subscription_event_type_t type, uint32_t index,
                                 void* self);
    static void onStarted(pa_context* c, uint32_t sinkInput, void* request);

    pa_mainloop_api* loop_;
    Outcome outcome_;
    Fallback fallback_;
    pa_context* context_ = nullptr;
    std::vector<pa_context*> dead_;  // failed contexts, released outside their own callbacks
    State state_ = State::Disconnected;
    Clock::time_point connectStarted_;
    std::optional<Clock::time_point> failedAt_;
    bool reportedSilence_ = false;  // "the server does not answer" said once until it does
    bool reportedAbsence_ = false;  // "no sound server" said once until one answers

    std::map<SoundId, Sound> sounds_;
    std::deque<Play> pending_;  // plays waiting for the server's answer or their upload
    bool pinging_ = false;
    Clock::time_point pingSent_;
    std::optional<Clock::time_point> answeredPing_;  // when the last answered ping was sent
    quint64 sequence_ = 0;
    std::map<PlayRequest*, std::unique_ptr<PlayRequest>> requests_;  // sent, not yet answered
};

}  // namespace sound::thread
