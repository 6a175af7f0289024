// Animation controller: named states, played at once or cross-faded.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {

// States the window draws on UI objects: "Pulse" grows and shrinks a control (once when it does
// not loop); "Arrive" brings a new chat bubble in over the state's length.
inline constexpr const char* kPulseState = "Pulse";
inline constexpr const char* kArriveState = "Arrive";

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
};

class Animator : public DataComponent<Animator> {
public:
    std::vector<AnimationState> states;
    std::string defaultState;

    // Switches to the state at once.
    void Play(const std::string& state);
    // Blends into the state over normalizedDuration x the state's length.
    void CrossFade(const std::string& state, float normalizedDuration);

    // The state playing or being blended into; the one blended out of (empty when none);
    // blend progress 0..1 (1 when no blend runs); seconds into each.
    const std::string& state() const { return state_; }
    const std::string& fromState() const { return from_; }
    float blend() const { return from_.empty() ? 1.0f : blend_; }
    float stateTime() const { return time_; }
    float fromTime() const { return fromTime_; }
    const AnimationState* find(const std::string& name) const;

    void OnEnable() override;
    void Update() override;

private:
    std::string state_, from_;
    float time_ = 0, fromTime_ = 0, blend_ = 1, blendSeconds_ = 0;
};

}  // namespace engine
