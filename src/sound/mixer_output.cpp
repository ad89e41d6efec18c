// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer_output.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sound/mixer_library.h"

namespace sound::thread {
namespace {

constexpr int kRate = 44100;  // the rate of the game's sounds: the device plays them as they are
constexpr int kChannels = 2;
// About 46 ms of sound per write: half of that, 23 ms, ran dry now and then on a busy machine
// (a 6 ms gap in a cue).
constexpr int kChunkFrames = 2048;
// The mixer asks for sound every 46 ms while the output runs; when it has not for this long, the
// server behind SDL has stopped taking it (a busy machine delays it by far less).
constexpr auto kStalled = 1s;
constexpr auto kIdleClose = 3s;  // silence after which the output is closed

// When the mixer last filled a buffer (0: not since the output was opened).
std::atomic<Clock::rep> lastMix{0};
const MixerLibrary* mixCallbackSdl = nullptr;

// Runs on SDL's audio thread after each buffer is mixed. A long pause before it means the server
// took nothing for a while (it was stopped): the sounds started meanwhile would now be heard late,
// for nothing the learner is doing now, so they are ended and this buffer is silence.
void afterMix(void*, Uint8* stream, int len) {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const Clock::rep before = lastMix.exchange(now, std::memory_order_relaxed);
    if (before != 0 && Clock::duration(now - before) > kStalled) {
        std::memset(stream, 0, std::size_t(len));
        const MixerLibrary* sdl = mixCallbackSdl;
        if (sdl->Playing(-1) > 0)
            std::fprintf(
                stderr,
                "sound: the server took no sound for %lld ms; the sounds "
                "started meanwhile are ended\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           Clock::duration(now - before))
                                           .count()));
        sdl->HaltChannel(-1);  // the audio lock is held here already, and it is recursive
    }
}

}  // namespace

void MixerOutput::add(SoundId id, SharedSound sound) {
    const int channel = freeChannel();
    Sound& s = sounds_[id];
    s.sound = std::move(sound);
    s.wav = wavFile(*s.sound);
    s.channel = channel;
    if (open_) makeChunk(s);
}

void MixerOutput::remove(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    if (open_) sdl_->HaltChannel(it->second.channel);
    if (it->second.chunk) sdl_->FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

// A sound started while the server behind SDL is stopped does not advance, and is ended when the
// server takes sound again (afterMix): it is never heard late.
void MixerOutput::play(const Play& play) {
    auto it = sounds_.find(play.id);
    if (it == sounds_.end() || !openOutput()) {
        outcome_(false);
        return;
    }
    Sound& s = it->second;
    if (!s.chunk || sdl_->PlayChannelTimed(s.channel, s.chunk, 0, -1) < 0) {
        std::fprintf(stderr, "sound: a sound did not start: %s\n", sdl_->GetError());
        outcome_(false);
        return;
    }
    outcome_(true);
}

void MixerOutput::stop(SoundId id) {
    if (auto it = sounds_.find(id); open_ && it != sounds_.end())
        sdl_->HaltChannel(it->second.channel);
}

bool MixerOutput::stalled(Clock::time_point now) const {
    const Clock::time_point mixed{Clock::duration(lastMix.load(std::memory_order_relaxed))};
    return now - std::max(mixed, openedAt_) > kStalled;
}

int MixerOutput::freeChannel() const {
    std::vector<bool> used;
    for (const auto& [id, s] : sounds_) {
        if (s.channel >= int(used.size())) used.resize(s.channel + 1);
        used[s.channel] = true;
    }
    int ch = 0;
    while (ch < int(used.size()) && used[ch]) ++ch;
    if (open_ && ch >= sdl_->AllocateChannels(-1)) sdl_->AllocateChannels(ch + 1);
    return ch;
}

void MixerOutput::makeChunk(Sound& s) {
    s.chunk = sdl_->LoadWAV_RW(sdl_->RWFromConstMem(s.wav.constData(), int(s.wav.size())), 1);
    if (!s.chunk) std::fprintf(stderr, "sound: a sound cannot be played: %s\n", sdl_->GetError());
}

bool MixerOutput::openOutput() {
    if (open_) return true;
    const auto now = Clock::now();
    if (failedAt_ && now - *failedAt_ < kRetryOpen) return false;
    if (!sdl_) sdl_ = mixCallbackSdl = mixerLibrary();
    if (!sdl_) {
        failedAt_ = now;
        return false;
    }
    lastMix.store(0, std::memory_order_relaxed);
    // Devices that came and went while the output was closed are not this output's loss.
    if (sdlUp_) sdl_->FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
    if (!initSdl() ||
        sdl_->OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) < 0) {
        noteFailure();
        // Drivers are chosen when SDL starts its sound part: start it afresh next time, so
        // that a device that has come back (or gone) is found.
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
    sdl_->AllocateChannels(channels);
    sdl_->SetPostMix(&afterMix, nullptr);
    for (auto& [id, s] : sounds_) makeChunk(s);
    return true;
}

void MixerOutput::noteFailure() {
    failedAt_ = Clock::now();
    if (!reportedFailure_)
        std::fprintf(stderr, "sound: no sound output (%s); the cues are silent for now\n",
                     sdl_->GetError());
    reportedFailure_ = true;
}

void MixerOutput::closeOutput() {
    if (!open_) return;
    sdl_->HaltChannel(-1);
    sdl_->SetPostMix(nullptr, nullptr);
    for (auto& [id, s] : sounds_) {
        if (s.chunk) sdl_->FreeChunk(s.chunk);
        s.chunk = nullptr;
    }
    sdl_->CloseAudio();
    open_ = false;
}

bool MixerOutput::initSdl() {
    if (sdlUp_) return true;
    // The game keeps its own handling of SIGINT and SIGTERM, and names itself to the server.
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "テラヴィア");
    sdl_->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "効果音");
    sdlUp_ = sdl_->InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) == 0;
    return sdlUp_;
}

void MixerOutput::quitSdl() {
    if (!sdlUp_) return;
    sdl_->QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    sdlUp_ = false;
}

void MixerOutput::housekeeping() {
    if (!open_) return;
    // A server that went away takes the output with it: close ours, open anew on the next play.
    bool lost = false;
    SDL_Event e;
    while (sdl_->PollEvent(&e))
        if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture) lost = true;
    if (lost) {
        std::fprintf(stderr, "sound: the sound output was lost\n");
        closeOutput();
        quitSdl();
        return;
    }
    const auto now = Clock::now();
    if (sdl_->Playing(-1) > 0 || stalled(now)) {
        idleSince_.reset();
    } else if (!idleSince_) {
        idleSince_ = now;
    } else if (now - *idleSince_ > kIdleClose) {
        closeOutput();
    }
}

void MixerOutput::shutDown() {
    closeOutput();
    quitSdl();
    // SDL keeps its error text and other data per thread, and frees it by itself only on
    // threads it made: the sound thread is ours.
    if (sdl_) sdl_->TLSCleanup();
}

}  // namespace sound::thread
