// Sound through SDL_mixer: effects overlap on their own channels, music loops on the music
// channel. Clips are <assets>/sounds/<name>.wav (or .ogg), read on first play and kept.
#pragma once

#include <memory>
#include <string>

#include "platform/Services.h"

namespace engine {
class Log;
}

// Null after one warning when there is no audio device: the game then plays silently.
std::unique_ptr<engine::AudioOutput> OpenMixerAudio(const std::string& assetsDir, engine::Log& log);
