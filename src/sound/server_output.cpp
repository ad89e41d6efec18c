// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/server_output.h"

#include <pulse/error.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>

#include <cstdio>

namespace sound::thread {
namespace {

constexpr const char* kAppName = "テラヴィア";
constexpr const char* kStreamName = "効果音";

long long millisecondsSince(Clock::time_point then) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - then).count();
}

}  // namespace

ServerOutput::ServerOutput(pa_mainloop_api* loop, Outcome outcome, Fallback fallback)
    : loop_(loop), outcome_(std::move(outcome)), fallback_(std::move(fallback)) {}

ServerOutput::~ServerOutput() {
    disconnect();
}

void ServerOutput::add(SoundId id, SharedSound sound) {
    sounds_[id] = std::move(sound);
}

void ServerOutput::remove(SoundId id) {
    stop(id);
    sounds_.erase(id);  // its plays still waiting for the connection find no sound: dropped
}

bool ServerOutput::play(const Play& play) {
    if (state_ == State::Disconnected) {
        if (failedAt_ && Clock::now() - *failedAt_ < kRetryOpen) return false;
        if (!connect()) return false;
    }
    if (state_ == State::Ready)
        start(play);
    else
        pending_.push_back(play);
    return true;
}

void ServerOutput::stop(SoundId id) {
    if (auto it = latest_.find(id); it != latest_.end()) end(it->second);
    std::erase_if(pending_, [&](const Play& p) {
        if (p.id != id) return false;
        outcome_(false);
        return true;
    });
}

bool ServerOutput::busy() const {
    if (state_ == State::Connecting || !pending_.empty()) return true;
    for (const auto& [key, voice] : voices_)
        if (!voice->written && !voice->ended) return true;
    return !deadStreams_.empty() || !deadContexts_.empty();
}

bool ServerOutput::connect() {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, kAppName);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "terravia");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "terravia");
    context_ = pa_context_new_with_proplist(loop_, kAppName, props);
    pa_proplist_free(props);
    if (!context_) {
        failedAt_ = Clock::now();
        return false;
    }
    pa_context_set_state_callback(context_, &onContextState, this);
    // Never starts a server of its own: where none runs, SDL2_mixer plays the cues.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (context_) lost(pa_strerror(pa_context_errno(context_)));
        return false;
    }
    if (!context_) return false;  // failed at once, and handed its plays on
    state_ = State::Connecting;
    connectStarted_ = Clock::now();
    return true;
}

void ServerOutput::onContextState(pa_context* c, void* self) {
    auto* out = static_cast<ServerOutput*>(self);
    switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: {
            out->state_ = State::Ready;
            out->failedAt_.reset();
            out->reportedAbsence_ = false;
            std::fprintf(stderr, "sound: the cues play through the sound server %s\n",
                         pa_context_get_server(c));
            std::deque<Play> waiting;
            waiting.swap(out->pending_);
            const auto now = Clock::now();
            for (const Play& p : waiting) {
                if (isStale(p, now))
                    out->outcome_(false);
                else
                    out->start(p);
            }
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            out->lost(pa_strerror(pa_context_errno(c)));
            break;
        default:
            break;
    }
}

// The connection is gone (or never came): the plays still waiting go to the other output.
void ServerOutput::lost(const char* why) {
    if (state_ == State::Ready)
        std::fprintf(stderr, "sound: the sound server went away (%s)\n", why);
    else if (!reportedAbsence_)
        std::fprintf(stderr, "sound: no sound server (%s)\n", why);
    reportedAbsence_ = true;
    state_ = State::Disconnected;
    failedAt_ = Clock::now();
    endAll();
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        deadContexts_.push_back(context_);
        context_ = nullptr;
    }
    std::deque<Play> waiting;
    waiting.swap(pending_);
    const auto now = Clock::now();
    for (const Play& p : waiting) {
        if (isStale(p, now))
            outcome_(false);
        else
            fallback_(p);
    }
}

void ServerOutput::start(const Play& play) {
    auto sound = sounds_.find(play.id);
    if (sound == sounds_.end()) {
        outcome_(false);
        return;
    }
    // A play starts the sound afresh: the stream of its last play, if still there, is cut.
    if (auto it = latest_.find(play.id); it != latest_.end()) end(it->second);

    auto voice = std::make_unique<Voice>(Voice{this, play.id, play, sound->second});
    const pa_sample_spec format{PA_SAMPLE_S16NE, voice->sound->rate, 2};
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
    voice->stream = pa_stream_new_with_proplist(context_, kStreamName, &format, nullptr, props);
    pa_proplist_free(props);
    if (!voice->stream) {
        std::fprintf(stderr, "sound: the server refused a stream: %s\n",
                     pa_strerror(pa_context_errno(context_)));
        outcome_(false);
        return;
    }
    pa_stream_set_state_callback(voice->stream, &onStreamState, voice.get());
    pa_stream_set_started_callback(voice->stream, &onStarted, voice.get());
    // The server's own buffering, as for paplay: the whole sound is written at once, and the
    // server's volume for the game applies.
    if (pa_stream_connect_playback(voice->stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                   nullptr) < 0) {
        std::fprintf(stderr, "sound: a stream did not open: %s\n",
                     pa_strerror(pa_context_errno(context_)));
        pa_stream_unref(voice->stream);
        outcome_(false);
        return;
    }
    latest_[play.id] = voice.get();
    Voice* key = voice.get();
    voices_[key] = std::move(voice);
}

void ServerOutput::onStreamState(pa_stream* stream, void* voice) {
    auto* v = static_cast<Voice*>(voice);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            if (v->ended)
                v->owner->release(v);  // cut before it was made: it never gets its sound
            else
                v->owner->ready(v);
            break;
        case PA_STREAM_FAILED:
            std::fprintf(stderr, "sound: a stream failed: %s\n",
                         pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
            v->owner->end(v);
            v->owner->release(v);
            break;
        default:
            break;
    }
}

// The server has made the stream: now, and only now, it gets the sound, unless it made the
// stream so late (it was stopped) that the sound would belong to nothing the learner does now.
void ServerOutput::ready(Voice* v) {
    if (isStale(v->play, Clock::now())) {
        end(v);
        return;
    }
    const QByteArray& frames = v->sound->frames;
    if (pa_stream_write(v->stream, frames.constData(), std::size_t(frames.size()), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
        std::fprintf(stderr, "sound: a sound could not be written: %s\n",
                     pa_strerror(pa_context_errno(context_)));
        end(v);
        return;
    }
    v->written = true;
    outcome_(true);
    // Draining starts the stream at once, whatever its buffer would wait for, and says when the
    // sound has been played out.
    v->drain = pa_stream_drain(v->stream, &onDrained, v);
}

void ServerOutput::onStarted(pa_stream*, void* voice) {
    auto* v = static_cast<Voice*>(voice);
    if (Clock::now() - v->play.sent <= kStale) return;
    // The server stopped right after it made the stream, and begins the sound only now.
    std::fprintf(stderr, "sound: the server began a sound %lld ms after its play; it is ended\n",
                 millisecondsSince(v->play.sent));
    v->owner->end(v);
}

void ServerOutput::onDrained(pa_stream*, int, void* voice) {
    auto* v = static_cast<Voice*>(voice);
    v->owner->end(v);
}

// Ends the voice: cuts what is left of its sound, and counts a play that never reached the
// server as dropped. A stream the server is still making cannot be closed yet (libpulse has no
// channel for it): it is closed, without sound, once made.
void ServerOutput::end(Voice* v) {
    if (v->ended) return;
    v->ended = true;
    if (auto it = latest_.find(v->id); it != latest_.end() && it->second == v) latest_.erase(it);
    if (!v->written) outcome_(false);
    if (pa_stream_get_state(v->stream) != PA_STREAM_CREATING) release(v);
}

// Closes the voice's stream and forgets the voice. The stream itself is released after the
// callback that may be running for it: libpulse still holds it there.
void ServerOutput::release(Voice* v) {
    auto node = voices_.extract(v);
    if (node.empty()) return;
    if (v->drain) {
        pa_operation_cancel(v->drain);  // so that its callback never sees the voice again
        pa_operation_unref(v->drain);
    }
    pa_stream_set_state_callback(v->stream, nullptr, nullptr);
    pa_stream_set_started_callback(v->stream, nullptr, nullptr);
    if (pa_stream_get_state(v->stream) == PA_STREAM_READY) pa_stream_disconnect(v->stream);
    deadStreams_.push_back(v->stream);
}

// Every voice, made or not: for a connection that is closed or gone.
void ServerOutput::endAll() {
    while (!voices_.empty()) {
        Voice* v = voices_.begin()->first;
        end(v);
        release(v);
    }
}

void ServerOutput::housekeeping() {
    releaseDead();
    const auto now = Clock::now();
    if (state_ == State::Connecting && now - connectStarted_ > kStale) {
        // A server that accepts the connection but never answers is stopped or stuck: SDL would
        // wait on it too, so nothing is handed over; the next play tries again.
        std::fprintf(stderr, "sound: the sound server does not answer; the cues are silent\n");
        reportedAbsence_ = true;
        for (std::size_t i = 0; i < pending_.size(); ++i) outcome_(false);
        pending_.clear();
        lost("no answer");
        return;
    }
    std::erase_if(pending_, [&](const Play& p) {
        if (!isStale(p, now)) return false;
        outcome_(false);
        return true;
    });
    // Streams the server has not made within the time (it is stopped) are given up.
    std::vector<Voice*> late;
    for (const auto& [key, voice] : voices_)
        if (!voice->written && !voice->ended && isStale(voice->play, now)) late.push_back(key);
    for (Voice* v : late) end(v);
}

void ServerOutput::releaseDead() {
    for (pa_stream* s : deadStreams_) pa_stream_unref(s);
    deadStreams_.clear();
    for (pa_context* c : deadContexts_) pa_context_unref(c);
    deadContexts_.clear();
}

void ServerOutput::disconnect() {
    endAll();
    for (std::size_t i = 0; i < pending_.size(); ++i) outcome_(false);
    pending_.clear();
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        deadContexts_.push_back(context_);
        context_ = nullptr;
    }
    state_ = State::Disconnected;
    releaseDead();
}

}  // namespace sound::thread
