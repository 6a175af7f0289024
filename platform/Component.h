// Base of everything attached to a scene object.
//
// Lifecycle, in this order for each component (the Engine drives it):
//   Awake      when its object is first active in the hierarchy (creation)
//   OnEnable   each time it becomes active and enabled, right after Awake the first time
//   Start      once, before the first frame the component takes part in
//   FixedUpdate each fixed step, then Update each frame
//   LateUpdate each frame after the timed sequences resumed: for what watches how a frame ended
//   OnDisable  when it stops being active, and before destruction
//   OnDestroy  at the end of the frame in which its object was destroyed
#pragma once

#include <memory>
#include <vector>

#include "platform/Sequence.h"

namespace engine {

class Engine;
class GameObject;
class Component;
void wake(Component&);
void deactivateTree(GameObject&, bool);
void destroyTree(GameObject&);

class Component {
public:
    Component() = default;
    // A copy takes the data, never the owner, lifecycle marks or sequences.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Plain-data components copy themselves when a template is instantiated; behaviours
    // return nullptr and are left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    GameObject& gameObject() const { return *owner_; }
    // The engine that runs this component: the one whose scene holds its object.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the sequence's first stretch now and keeps it until it ends or this component dies.
    void StartSequence(Sequence sequence);
    std::size_t runningSequences() const;
    void resumeDueSequences(std::int64_t nowMicros, std::uint64_t frame);

private:
    friend class GameObject;
    friend class Engine;
    friend void wake(Component&);
    friend void deactivateTree(GameObject&, bool);
    friend void destroyTree(GameObject&);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    std::vector<Sequence> sequences_;
};

// Gives a plain-data component its copy for Instantiate.
template <class T>
class DataComponent : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine
