#include "platform/Animator.h"

#include "platform/Engine.h"

namespace engine {

const AnimationState* Animator::find(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::OnEnable() {
    if (state_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Play(const std::string& state) {
    if (!find(state)) {
        engine().log().Warning("Animator has no state \"" + state + "\"");
        return;
    }
    state_ = state;
    from_.clear();
    time_ = 0;
    blend_ = 1;
}

void Animator::CrossFade(const std::string& state, float normalizedDuration) {
    const AnimationState* target = find(state);
    if (!target) {
        engine().log().Warning("Animator has no state \"" + state + "\"");
        return;
    }
    blendSeconds_ = normalizedDuration * target->length;
    if (state_.empty() || blendSeconds_ <= 0) {
        Play(state);
        return;
    }
    from_ = state_;
    fromTime_ = time_;
    state_ = state;
    time_ = 0;
    blend_ = 0;
}

void Animator::Update() {
    const float dt = engine().deltaTime();
    time_ += dt;
    if (from_.empty()) return;
    fromTime_ += dt;
    blend_ += dt / blendSeconds_;
    if (blend_ >= 1) {
        blend_ = 1;
        from_.clear();
    }
}

}  // namespace engine
