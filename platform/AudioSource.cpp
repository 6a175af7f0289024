#include "platform/AudioSource.h"

#include "platform/Engine.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) const {
    engine().playSound(oneShot, volume * volumeScale, /*music=*/false, /*loop=*/false);
}

void AudioSource::Play() const { engine().playSound(clip, volume, /*music=*/true, loop); }

void AudioSource::Stop() const { engine().stopMusic(); }

}  // namespace engine
