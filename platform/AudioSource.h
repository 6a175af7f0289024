// Sound player: one-shots on top of each other, or a plain play of its own clip.
#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {

using AudioClip = std::string;  // an asset name

class AudioSource : public DataComponent<AudioSource> {
public:
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;

    void PlayOneShot(const AudioClip& oneShot, float volumeScale) const;
    void Play() const;
    // Stops the music that Play started.
    void Stop() const;
};

}  // namespace engine
