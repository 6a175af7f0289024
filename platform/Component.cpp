#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Lifecycle.h"

namespace engine {

void Wait::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    const Engine& e = *p.engine;
    // NaN and negative waits resume on the next frame.
    const double micros = seconds > 0 ? static_cast<double>(seconds) * 1e6 : 0.0;
    p.resumeAtMicros = e.nowMicros() + static_cast<std::int64_t>(micros + 0.5);
    p.suspendedOnFrame = e.frameCount();
}

Engine& Component::engine() const { return *owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    noteTreeChange();
    if (!owner_ || !isLive(*owner_) || !owner_->activeInHierarchy()) return;
    if (on) {
        wake(*this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::StartSequence(Sequence sequence) {
    sequence.runOn(engine());
    sequence.resume();
    if (!sequence.done()) sequences_.push_back(std::move(sequence));
}

std::size_t Component::runningSequences() const {
    std::size_t n = 0;
    for (const auto& s : sequences_) n += s.done() ? 0 : 1;
    return n;
}

void Component::resumeDueSequences(std::int64_t nowMicros, std::uint64_t frame) {
    // Index loop: a resumed sequence may start another one on this component.
    for (std::size_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i].due(nowMicros, frame)) sequences_[i].resume();
    std::erase_if(sequences_, [](const Sequence& s) { return s.done(); });
}

// --- lifecycle on subtrees

bool isLive(const GameObject& object) {
    const Engine* engine = object.engine();
    if (!engine) return false;
    const GameObject* top = &object;
    while (top->parent()) top = top->parent();
    return engine->isLiveRoot(*top);
}

void wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void activateTree(GameObject& root) {
    if (!root.activeSelf() || root.destroyPending()) return;
    // Index loops: Awake may add components or children.
    for (std::size_t i = 0; i < root.components().size(); ++i) wake(*root.components()[i]);
    for (std::size_t i = 0; i < root.childCount(); ++i) activateTree(*root.child(i));
}

void deactivateTree(GameObject& root, bool rootOfChange) {
    if (!rootOfChange && !root.activeSelf()) return;
    for (const auto& c : root.components())
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    for (std::size_t i = 0; i < root.childCount(); ++i) deactivateTree(*root.child(i), false);
}

void destroyTree(GameObject& root) {
    deactivateTree(root, true);
    forEachInTree(root, [](GameObject& o) {
        for (const auto& c : o.components())
            if (c->awoken_) c->OnDestroy();
    });
}

}  // namespace engine
