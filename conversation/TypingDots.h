// The correspondent's typing dots: each brightens in turn, a wave that reads as typing
// without moving anything, so it suits reduced motion too.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ui.h"

class TypingDots : public engine::Component {
public:
    std::vector<engine::Image*> dots;
    float period = 1.2f;  // seconds for the wave to pass all dots

    void OnEnable() override { time_ = 0; }
    void Update() override;

private:
    float time_ = 0;
};
