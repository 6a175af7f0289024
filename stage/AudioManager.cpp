#include "stage/AudioManager.h"

#include "platform/GameObject.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Start() { Instance = this; }

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::playEffect(const engine::AudioClip& clip) const {
    // Looked up at every call, as the scene may swap the player.
    if (const auto* player = gameObject().GetComponent<engine::AudioSource>()) player->PlayOneShot(clip, 1.0f);
}

void AudioManager::StartBackgorundMusic() const {
    const engine::GameObject* musicObject = gameObject().child(0);
    const auto* music = musicObject ? musicObject->GetComponent<engine::AudioSource>() : nullptr;
    if (music && music->enabled()) music->Play();
}
