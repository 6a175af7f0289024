/*
 * Keeps the tree of objects, in which a parent owns its children and components and a child only
 * points back. Changes to its shape or active state bump one counter, by which the engine knows
 * when its cached walks are out of date. Lifecycle calls are made only under a live root, so a
 * tree can be built detached and activated later. World placement is not stored but worked out
 * through the parents at each request.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/Lifecycle.h"

namespace engine {

namespace {
// Shared by all trees of the process. Relaxed order is enough, as the number publishes no other
// data.
std::atomic<std::uint64_t> g_treeChanges{0};
}

std::uint64_t TreeChanges() {
    return g_treeChanges.load(std::memory_order_relaxed);
}

void noteTreeChange() {
    g_treeChanges.fetch_add(1, std::memory_order_relaxed);
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    active_ = active;
    noteTreeChange();
    // Only a change in effective state counts: switching on a child of an inactive parent sets its
    // flag but wakes nothing.
    if (!isLive(*this) || was == activeInHierarchy()) return;
    if (active)
        activateTree(*this);
    else
        deactivateTree(*this, /*rootOfChange=*/true);
}

GameObject* GameObject::findChild(const std::string& name) const {
    // Direct children only; the first of several with the same name is returned.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Engine* GameObject::engine() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->engine_;
}

GameObject& GameObject::addChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(std::move(name)));
    children_.back()->parent_ = this;
    noteTreeChange();
    return *children_.back();
}

// Wakes nothing itself; a caller adding to a live tree activates the child afterwards, as
// Instantiate does.
GameObject& GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    noteTreeChange();
    return *children_.back();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    noteTreeChange();
    // Ownership passes to the caller, so ignoring the result deletes the object.
    return owned;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner must be set before wake, since the component's callbacks may ask for gameObject().
    c->owner_ = this;
    components_.push_back(std::move(c));
    noteTreeChange();
    Component& added = *components_.back();
    if (isLive(*this) && activeInHierarchy()) wake(added);
}

Vec3 GameObject::worldPosition() const {
    return parent_ ? parent_->worldPosition() + parent_->worldRotation().rotate(localPosition) : localPosition;
}

Quat GameObject::worldRotation() const {
    return parent_ ? parent_->worldRotation() * localRotation : localRotation;
}

void GameObject::setWorldPosition(const Vec3& p) {
    // Undoes worldPosition: with an unrotated parent at (10, 0, 0), the world point (11, 2, 0) is
    // stored as (1, 2, 0).
    localPosition = parent_ ? parent_->worldRotation().inverse().rotate(p - parent_->worldPosition()) : p;
}

void GameObject::setWorldRotation(const Quat& q) {
    // The inverse stands on the left because world is parent times local, and quaternion products
    // depend on order.
    localRotation = parent_ ? parent_->worldRotation().inverse() * q : q;
}

}  // namespace engine
