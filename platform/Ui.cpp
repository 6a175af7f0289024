#include "platform/Ui.h"

#include <algorithm>

namespace engine {

void Slider::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    for (const auto& f : onValueChanged) f(value_);
}

void Button::press() const {
    // Copy: a bound call may load a scene or change the bindings.
    const auto calls = onClick;
    for (const auto& f : calls) f();
}

}  // namespace engine
