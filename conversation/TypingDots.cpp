#include "conversation/TypingDots.h"

#include <cmath>

#include "platform/Engine.h"

namespace {
constexpr float kDim = 80, kBright = 255;
constexpr float kLag = 0.2f;  // of a period, from one dot to the next
}  // namespace

void TypingDots::Update() {
    // With reduced motion the dots show, steady.
    time_ = engine().display().reducedMotion ? 0.5f * period : time_ + engine().deltaTime();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const float phase = time_ / period - kLag * static_cast<float>(i);
        const float glow = std::pow(0.5f - 0.5f * std::cos(2 * 3.14159265f * phase), 2.0f);
        dots[i]->color.a = static_cast<unsigned char>(std::lround(kDim + (kBright - kDim) * glow));
    }
}
