// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sample_cache_output.h"

#include <pulse/error.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/scache.h>
#include <pulse/volume.h>

#include <QCryptographicHash>
#include <algorithm>
#include <cstdio>

namespace sound::thread {
namespace {

constexpr const char* kAppName = "テラヴィア";

// A name from the sound itself: two copies of the game (or one started again) share the same
// cache entry instead of filling the server's cache with copies, and nothing is left to remove.
QByteArray cacheName(const CueSound& sound) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(sound.rate));
    hash.addData(sound.frames);
    return "terravia-" + hash.result().toHex().left(24);
}

void drop(pa_operation* operation) {
    if (operation) pa_operation_unref(operation);
}

}  // namespace

SampleCacheOutput::SampleCacheOutput(pa_mainloop_api* loop, Outcome outcome, Fallback fallback)
    : loop_(loop), outcome_(std::move(outcome)), fallback_(std::move(fallback)) {}

SampleCacheOutput::~SampleCacheOutput() {
    disconnect();
}

void SampleCacheOutput::add(SoundId id, SharedSound sound) {
    Sound& s = sounds_[id];
    s.owner = this;
    s.id = id;
    s.name = cacheName(*sound);
    s.sound = std::move(sound);
    if (state_ == State::Ready) upload(s);
}

void SampleCacheOutput::remove(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    if (it->second.playing) kill(*it->second.playing);
    endUpload(it->second);
    sounds_.erase(it);  // its pending plays find no sound and are dropped
}

bool SampleCacheOutput::play(const Play& play) {
    if (state_ == State::Disconnected) {
        if (failedAt_ && Clock::now() - *failedAt_ < kRetryOpen) return false;
        if (!connect()) return false;
    }
    pending_.push_back(play);
    if (state_ == State::Ready) servePending();
    return true;
}

void SampleCacheOutput::stop(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    Sound& s = it->second;
    s.lastStop = ++sequence_;  // also ends a play sent but not yet started
    if (s.playing) kill(*s.playing);
    s.playing.reset();
    const auto waiting = std::remove_if(pending_.begin(), pending_.end(),
                                        [id](const Play& p) { return p.id == id; });
    for (auto p = waiting; p != pending_.end(); ++p) outcome_(false);
    pending_.erase(waiting, pending_.end());
}

bool SampleCacheOutput::connect() {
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

void SampleCacheOutput::onContextState(pa_context* c, void* self) {
    auto* out = static_cast<SampleCacheOutput*>(self);
    switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            out->state_ = State::Ready;
            out->failedAt_.reset();
            out->reportedAbsence_ = false;
            out->reportedSilence_ = false;
            std::fprintf(stderr, "sound: the cues play through the sound server %s\n",
                         pa_context_get_server(c));
            // The server's sink inputs end on their own: a play's is only ever ended while the
            // server still has it, since indices may be given out again (PipeWire does).
            pa_context_set_subscribe_callback(c, &onSinkInputEvent, out);
            drop(pa_context_subscribe(c, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
            for (auto& [id, s] : out->sounds_) out->upload(s);
            out->servePending();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            out->lost(pa_strerror(pa_context_errno(c)));
            break;
        default:
            break;
    }
}

// The connection is gone (or never came): everything the server held is forgotten, and the
// plays still waiting go to the other output.
void SampleCacheOutput::lost(const char* why) {
    const bool wasReady = state_ == State::Ready;
    if (wasReady)
        std::fprintf(stderr, "sound: the sound server went away (%s)\n", why);
    else if (!reportedAbsence_)
        std::fprintf(stderr, "sound: no sound server (%s)\n", why);
    reportedAbsence_ = true;
    state_ = State::Disconnected;
    failedAt_ = Clock::now();
    for (auto& [id, s] : sounds_) {
        endUpload(s);
        s.cached = false;
        s.playing.reset();
    }
    for (std::size_t i = 0; i < requests_.size(); ++i) outcome_(false);
    requests_.clear();
    pinging_ = false;
    answeredPing_.reset();
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        dead_.push_back(context_);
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

void SampleCacheOutput::upload(Sound& s) {
    if (s.cached || s.upload || !context_) return;
    const pa_sample_spec spec{PA_SAMPLE_S16NE, s.sound->rate, 2};
    s.upload = pa_stream_new(context_, s.name.constData(), &spec, nullptr);
    if (!s.upload) {
        std::fprintf(stderr, "sound: a sound cannot be handed to the server: %s\n",
                     pa_strerror(pa_context_errno(context_)));
        return;
    }
    s.uploaded = 0;
    pa_stream_set_state_callback(s.upload, &onUploadState, &s);
    pa_stream_set_write_callback(s.upload, &onUploadWrite, &s);
    if (pa_stream_connect_upload(s.upload, std::size_t(s.sound->frames.size())) < 0) endUpload(s);
}

void SampleCacheOutput::onUploadWrite(pa_stream* stream, size_t bytes, void* sound) {
    auto& s = *static_cast<Sound*>(sound);
    const qsizetype left = s.sound->frames.size() - s.uploaded;
    const qsizetype n = std::min<qsizetype>(left, qsizetype(bytes));
    if (n <= 0) return;
    pa_stream_write(stream, s.sound->frames.constData() + s.uploaded, std::size_t(n), nullptr, 0,
                    PA_SEEK_RELATIVE);
    s.uploaded += n;
    if (s.uploaded == s.sound->frames.size()) pa_stream_finish_upload(stream);
}

void SampleCacheOutput::onUploadState(pa_stream* stream, void* sound) {
    auto& s = *static_cast<Sound*>(sound);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_TERMINATED:  // the server has taken the whole sound into its cache
            s.cached = s.uploaded == s.sound->frames.size();
            s.owner->endUpload(s);
            s.owner->servePending();
            break;
        case PA_STREAM_FAILED:
            std::fprintf(stderr, "sound: the server did not take a sound: %s\n",
                         pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
            s.owner->endUpload(s);
            s.owner->servePending();
            break;
        default:
            break;
    }
}

void SampleCacheOutput::endUpload(Sound& s) {
    if (!s.upload) return;
    pa_stream_set_state_callback(s.upload, nullptr, nullptr);
    pa_stream_set_write_callback(s.upload, nullptr, nullptr);
    if (pa_stream_get_state(s.upload) == PA_STREAM_CREATING ||
        pa_stream_get_state(s.upload) == PA_STREAM_READY)
        pa_stream_disconnect(s.upload);
    pa_stream_unref(s.upload);
    s.upload = nullptr;
}

void SampleCacheOutput::ping() {
    if (pinging_ || state_ != State::Ready) return;
    pa_operation* o = pa_context_stat(context_, &onPong, this);
    if (!o) return;
    pa_operation_unref(o);
    pinging_ = true;
    pingSent_ = Clock::now();
}

void SampleCacheOutput::onPong(pa_context*, const pa_stat_info*, void* self) {
    auto* out = static_cast<SampleCacheOutput*>(self);
    out->pinging_ = false;
    out->answeredPing_ = out->pingSent_;
    if (out->reportedSilence_) std::fprintf(stderr, "sound: the sound server answers again\n");
    out->reportedSilence_ = false;
    out->servePending();
}

// Sends every waiting play whose sound the server holds and that the server has answered
// since; drops those that waited too long or whose sound is gone or was not taken.
void SampleCacheOutput::servePending() {
    if (state_ != State::Ready) return;
    const auto now = Clock::now();
    std::deque<Play> waiting;
    waiting.swap(pending_);
    bool needAnswer = false;
    for (const Play& p : waiting) {
        auto it = sounds_.find(p.id);
        if (isStale(p, now) || it == sounds_.end() || (!it->second.cached && !it->second.upload)) {
            outcome_(false);
        } else if (!it->second.cached || !answeredPing_ || p.sent > *answeredPing_) {
            needAnswer = needAnswer || it->second.cached;
            pending_.push_back(p);
        } else {
            send(it->second, p);
        }
    }
    if (needAnswer) ping();
}

void SampleCacheOutput::send(Sound& s, const Play& play) {
    if (s.playing) kill(*s.playing);  // a play starts the sound afresh
    s.playing.reset();
    auto request = std::make_unique<PlayRequest>(PlayRequest{this, s.id, play, ++sequence_});
    s.lastPlay = request->sequence;
    PlayRequest* key = request.get();
    requests_[key] = std::move(request);
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_NAME, "効果音");
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
    // No volume of ours: the server's own (what the learner set for the game) applies.
    pa_operation* o = pa_context_play_sample_with_proplist(
        context_, s.name.constData(), nullptr, PA_VOLUME_INVALID, props, &onStarted, key);
    pa_proplist_free(props);
    if (!o) {
        requests_.erase(key);
        outcome_(false);
        return;
    }
    pa_operation_unref(o);
}

void SampleCacheOutput::onStarted(pa_context*, uint32_t sinkInput, void* request) {
    auto* r = static_cast<PlayRequest*>(request);
    r->owner->started(r, sinkInput);
}

void SampleCacheOutput::started(PlayRequest* key, uint32_t sinkInput) {
    auto node = requests_.extract(key);
    if (node.empty()) return;
    const PlayRequest& r = *node.mapped();
    auto it = sounds_.find(r.id);
    if (sinkInput == PA_INVALID_INDEX) {
        const int error = pa_context_errno(context_);
        std::fprintf(stderr, "sound: the server did not play a sound: %s\n", pa_strerror(error));
        // Another program may have taken it out of the cache: hand it over again.
        if (error == PA_ERR_NOENTITY && it != sounds_.end()) {
            it->second.cached = false;
            upload(it->second);
        }
        outcome_(false);
        return;
    }
    const auto late = Clock::now() - r.play.sent;
    if (late > kStale) {
        // The server stopped between its answer and the play, and starts it only now.
        std::fprintf(stderr, "sound: the server started a sound %lld ms late; it is ended\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(late).count()));
        kill(sinkInput);
        outcome_(false);
        return;
    }
    outcome_(true);
    if (it == sounds_.end() || it->second.lastPlay != r.sequence ||
        it->second.lastStop > r.sequence) {
        kill(sinkInput);  // stopped, or played again, before the server had started it
        return;
    }
    it->second.playing = sinkInput;
}

void SampleCacheOutput::onSinkInputEvent(pa_context*, pa_subscription_event_type_t type,
                                         uint32_t index, void* self) {
    if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_REMOVE) return;
    for (auto& [id, s] : static_cast<SampleCacheOutput*>(self)->sounds_)
        if (s.playing == index) s.playing.reset();
}

void SampleCacheOutput::kill(uint32_t sinkInput) {
    if (context_) drop(pa_context_kill_sink_input(context_, sinkInput, nullptr, nullptr));
}

void SampleCacheOutput::housekeeping() {
    releaseDead();
    const auto now = Clock::now();
    if (state_ == State::Connecting && now - connectStarted_ > kStale) {
        // A server that accepts the connection but never answers is stopped or stuck: SDL would
        // wait on it too, so nothing is handed over; the next play tries again.
        std::fprintf(stderr, "sound: the sound server does not answer; the cues are silent\n");
        reportedAbsence_ = true;
        std::deque<Play> waiting;
        waiting.swap(pending_);
        for (std::size_t i = 0; i < waiting.size(); ++i) outcome_(false);
        lost("no answer");
        return;
    }
    if (pinging_ && now - pingSent_ > kStale && !reportedSilence_) {
        std::fprintf(stderr, "sound: the sound server does not answer; the cues are dropped\n");
        reportedSilence_ = true;
    }
    const auto stale = std::remove_if(pending_.begin(), pending_.end(),
                                      [now](const Play& p) { return isStale(p, now); });
    for (auto p = stale; p != pending_.end(); ++p) outcome_(false);
    pending_.erase(stale, pending_.end());
}

void SampleCacheOutput::releaseDead() {
    for (pa_context* c : dead_) pa_context_unref(c);
    dead_.clear();
}

void SampleCacheOutput::disconnect() {
    for (std::size_t i = 0; i < pending_.size() + requests_.size(); ++i) outcome_(false);
    pending_.clear();
    requests_.clear();
    for (auto& [id, s] : sounds_) {
        endUpload(s);
        s.cached = false;
        s.playing.reset();
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    state_ = State::Disconnected;
    pinging_ = false;
    answeredPing_.reset();
    releaseDead();
}

}  // namespace sound::thread
