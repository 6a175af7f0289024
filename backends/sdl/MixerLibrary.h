// SDL_mixer, loaded when sound first opens rather than with the game: it brings a dozen codec
// libraries (MIDI synthesis among them) that the first frame need neither wait for nor hold in
// memory. A browser build links it in.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace sdl {

struct Mixer {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
};

// The library's functions, loaded by the first call; null, with why in error, when it cannot be.
const Mixer* LoadMixer(std::string& error);

}  // namespace sdl
