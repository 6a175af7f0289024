// SDL_mixer's calls, bound when the game first opens its audio rather than at launch: with the
// decoders it brings (FluidSynth and GLib, FLAC, Opus, MP3, MOD) it adds about 5 ms and 3 MB to
// every start. The browser build links it in.
#pragma once

#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <string>

namespace sdl {

// clang-format off
#define TWO_REPLIES_MIXER_CALLS(X) \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV) X(Mix_LoadMUS) \
    X(Mix_PlayChannel) X(Mix_Volume) X(Mix_VolumeMusic) X(Mix_PlayMusic) X(Mix_HaltChannel) \
    X(Mix_HaltMusic) X(Mix_FreeChunk) X(Mix_FreeMusic)
// clang-format on

struct Mixer {
#define TWO_REPLIES_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    TWO_REPLIES_MIXER_CALLS(TWO_REPLIES_MIXER_POINTER)
#undef TWO_REPLIES_MIXER_POINTER
};

// Loaded once and kept for the life of the process (its decoders keep state of their own); null
// when the library or one of its calls cannot be found, and problem says why.
const Mixer* LoadMixer(std::string& problem);

}  // namespace sdl
