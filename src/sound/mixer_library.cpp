// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace sound::thread {
namespace {

// The run-time name of Debian's libsdl2-mixer-2.0-0; it brings libSDL2-2.0.so.0 with it, and
// dlsym on its handle finds SDL's own functions too.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool find(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function) std::fprintf(stderr, "sound: %s has no %s\n", kLibrary, name);
    return function != nullptr;
}

const MixerLibrary* load() {
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr,
                     "sound: %s cannot be loaded (%s); without a sound server the cues "
                     "are silent\n",
                     kLibrary, dlerror());
        return nullptr;
    }
    static MixerLibrary l;
    const bool all = find(handle, "SDL_SetHint", l.SetHint) &&
                     find(handle, "SDL_InitSubSystem", l.InitSubSystem) &&
                     find(handle, "SDL_QuitSubSystem", l.QuitSubSystem) &&
                     find(handle, "SDL_GetError", l.GetError) &&
                     find(handle, "SDL_FlushEvents", l.FlushEvents) &&
                     find(handle, "SDL_PollEvent", l.PollEvent) &&
                     find(handle, "SDL_RWFromConstMem", l.RWFromConstMem) &&
                     find(handle, "SDL_TLSCleanup", l.TLSCleanup) &&
                     find(handle, "Mix_OpenAudioDevice", l.OpenAudioDevice) &&
                     find(handle, "Mix_CloseAudio", l.CloseAudio) &&
                     find(handle, "Mix_AllocateChannels", l.AllocateChannels) &&
                     find(handle, "Mix_SetPostMix", l.SetPostMix) &&
                     find(handle, "Mix_LoadWAV_RW", l.LoadWAV_RW) &&
                     find(handle, "Mix_FreeChunk", l.FreeChunk) &&
                     find(handle, "Mix_PlayChannelTimed", l.PlayChannelTimed) &&
                     find(handle, "Mix_HaltChannel", l.HaltChannel) &&
                     find(handle, "Mix_Playing", l.Playing);
    // A library without one of them is not the one the game was built for: it stays loaded
    // (closing it could run its destructors at a bad time) but unused.
    return all ? &l : nullptr;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static const MixerLibrary* library = load();
    return library;
}

}  // namespace sound::thread
