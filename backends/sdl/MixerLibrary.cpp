#include "backends/sdl/MixerLibrary.h"

#include <optional>

namespace sdl {

#ifdef __EMSCRIPTEN__

const Mixer* LoadMixer(std::string&) {
#define TWO_REPLIES_MIXER_LINKED(name) &::name,
    static const Mixer linked{TWO_REPLIES_MIXER_CALLS(TWO_REPLIES_MIXER_LINKED)};
#undef TWO_REPLIES_MIXER_LINKED
    return &linked;
}

#else

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    std::optional<Mixer> mixer;
    std::string problem;
};

Loaded load() {
    void* library = SDL_LoadObject(kLibrary);
    if (!library) return {std::nullopt, SDL_GetError()};
    Mixer mixer;
#define TWO_REPLIES_MIXER_BIND(name)                                                       \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(SDL_LoadFunction(library, #name)); \
    if (!mixer.name) {                                                                     \
        std::string problem = SDL_GetError();                                              \
        SDL_UnloadObject(library);                                                         \
        return {std::nullopt, problem};                                                    \
    }
    TWO_REPLIES_MIXER_CALLS(TWO_REPLIES_MIXER_BIND)
#undef TWO_REPLIES_MIXER_BIND
    return {mixer, {}};
}

}  // namespace

const Mixer* LoadMixer(std::string& problem) {
    static const Loaded loaded = load();
    problem = loaded.problem;
    return loaded.mixer ? &*loaded.mixer : nullptr;
}

#endif

}  // namespace sdl
