#include "backends/sdl/MixerLibrary.h"

#include <SDL_loadso.h>

namespace sdl {

namespace {

#ifdef __EMSCRIPTEN__
const Mixer* load(std::string&) {
    static const Mixer linked{&Mix_OpenAudio,    &Mix_CloseAudio,  &Mix_AllocateChannels, &Mix_LoadWAV,
                              &Mix_FreeChunk,    &Mix_LoadMUS,     &Mix_FreeMusic,        &Mix_PlayChannel,
                              &Mix_Volume,       &Mix_PlayMusic,   &Mix_VolumeMusic,      &Mix_HaltChannel,
                              &Mix_HaltMusic,    &Mix_Pause,       &Mix_Resume,           &Mix_PauseMusic,
                              &Mix_ResumeMusic};
    return &linked;
}
#else
template <class F>
bool find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out && error.empty()) error = SDL_GetError();
    return out != nullptr;
}

const Mixer* load(std::string& error) {
    static Mixer mixer{};
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
        error = SDL_GetError();
        return nullptr;
    }
    bool all = true;
    all &= find(library, "Mix_OpenAudio", mixer.OpenAudio, error);
    all &= find(library, "Mix_CloseAudio", mixer.CloseAudio, error);
    all &= find(library, "Mix_AllocateChannels", mixer.AllocateChannels, error);
    all &= find(library, "Mix_LoadWAV", mixer.LoadWAV, error);
    all &= find(library, "Mix_FreeChunk", mixer.FreeChunk, error);
    all &= find(library, "Mix_LoadMUS", mixer.LoadMUS, error);
    all &= find(library, "Mix_FreeMusic", mixer.FreeMusic, error);
    all &= find(library, "Mix_PlayChannel", mixer.PlayChannel, error);
    all &= find(library, "Mix_Volume", mixer.Volume, error);
    all &= find(library, "Mix_PlayMusic", mixer.PlayMusic, error);
    all &= find(library, "Mix_VolumeMusic", mixer.VolumeMusic, error);
    all &= find(library, "Mix_HaltChannel", mixer.HaltChannel, error);
    all &= find(library, "Mix_HaltMusic", mixer.HaltMusic, error);
    all &= find(library, "Mix_Pause", mixer.Pause, error);
    all &= find(library, "Mix_Resume", mixer.Resume, error);
    all &= find(library, "Mix_PauseMusic", mixer.PauseMusic, error);
    all &= find(library, "Mix_ResumeMusic", mixer.ResumeMusic, error);
    // Kept loaded for the rest of the run: the mixer's thread runs its code until exit.
    return all ? &mixer : nullptr;
}
#endif

}  // namespace

const Mixer* LoadMixer(std::string& error) {
    static std::string problem;
    static const Mixer* const mixer = load(problem);
    error = problem;
    return mixer;
}

}  // namespace sdl
