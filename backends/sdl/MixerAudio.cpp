#include "backends/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "backends/sdl/SdlHandles.h"
#include "platform/Log.h"

namespace {

constexpr int kEffectChannels = 16;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudio final : public engine::AudioOutput {
public:
    MixerAudio(std::string assetsDir, engine::Log& log) : assetsDir_(std::move(assetsDir)), log_(log) {}
    ~MixerAudio() override {
        if (!opened_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        chunks_.clear();
        music_.clear();
        Mix_CloseAudio();
    }
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::string open() {
        subsystem_.emplace(SDL_INIT_AUDIO);
        if (!subsystem_->ok()) return SDL_GetError();
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return Mix_GetError();
        opened_ = true;
        Mix_AllocateChannels(kEffectChannels);
        return {};
    }

    void playEffect(const std::string& clip, float volume) override {
        Mix_Chunk* chunk = load(chunks_, clip, [](const char* path) { return Mix_LoadWAV(path); });
        if (!chunk) return;
        // All channels busy: this one-shot is dropped, as on a phone.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
    }

    void playMusic(const std::string& clip, float volume, bool loop) override {
        Mix_Music* music = load(music_, clip, [](const char* path) { return Mix_LoadMUS(path); });
        if (!music) return;
        Mix_VolumeMusic(mixerVolume(volume));
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
            log_.Warning("Cannot play music \"" + clip + "\": " + Mix_GetError());
    }

private:
    // Tries <name>.wav, then <name>.ogg; a clip that cannot be read warns once and stays silent.
    template <class Ptr, class Loader>
    typename Ptr::pointer load(std::map<std::string, Ptr, std::less<>>& cache, const std::string& clip,
                               const Loader& loader) {
        if (const auto it = cache.find(clip); it != cache.end()) return it->second.get();
        Ptr loaded;
        for (const char* extension : {".wav", ".ogg"}) {
            loaded.reset(loader((assetsDir_ + "/sounds/" + clip + extension).c_str()));
            if (loaded) break;
        }
        if (!loaded)
            log_.Warning("Sound \"" + clip + "\" cannot be read from " + assetsDir_ + "/sounds/" + clip +
                         ".wav or .ogg: " + Mix_GetError());
        return cache.emplace(clip, std::move(loaded)).first->second.get();
    }

    std::string assetsDir_;
    engine::Log& log_;
    std::optional<sdl::Subsystem> subsystem_;
    bool opened_ = false;
    // Declared after the subsystem so they are freed before it closes.
    std::map<std::string, sdl::ChunkPtr, std::less<>> chunks_;
    std::map<std::string, sdl::MusicPtr, std::less<>> music_;
};

}  // namespace

std::unique_ptr<engine::AudioOutput> OpenMixerAudio(const std::string& assetsDir, engine::Log& log) {
    auto audio = std::make_unique<MixerAudio>(assetsDir.empty() ? TWO_REPLIES_ASSETS : assetsDir, log);
    if (const std::string problem = audio->open(); !problem.empty()) {
        log.Warning("No audio device, the game plays silently: " + problem);
        return nullptr;
    }
    return audio;
}
