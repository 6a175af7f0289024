// Plays the effects on its own sound player and the music on its first child's.
#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"

class AudioManager : public engine::Component {
public:
    static AudioManager* Instance;

    engine::AudioClip won, lose, pop, click, swipe;

    void Start() override;
    void OnDestroy() override;

    void PlayWon() const { playEffect(won); }
    void PlayLose() const { playEffect(lose); }
    void PlayPop() const { playEffect(pop); }
    void PlayClick() const { playEffect(click); }
    void PlaySwipe() const { playEffect(swipe); }
    void StartBackgorundMusic() const;

private:
    void playEffect(const engine::AudioClip& clip) const;
};
