// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL2 and SDL2_mixer, loaded when the sound thread first needs them: only where no sound server
// takes the cues (server_output.h) does the game play them through SDL2_mixer, so the game
// module does not link it, and a desktop with a sound server never loads it (with its decoders,
// fluidsynth, jack, wayland, …). Written by hand: a table of the few functions the mixer output
// calls, found with dlsym, and their types from SDL's own headers.

#include <SDL.h>
#include <SDL_mixer.h>

namespace sound::thread {

struct MixerLibrary {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_FlushEvents) FlushEvents;
    decltype(&::SDL_PollEvent) PollEvent;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::SDL_TLSCleanup) TLSCleanup;
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_SetPostMix) SetPostMix;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
};

// The loaded library, or null (with one line on stderr) when it cannot be loaded. Loaded once,
// on first call, and kept for the life of the process.
const MixerLibrary* mixerLibrary();

}  // namespace sound::thread
