// A scene object: a name, an active flag, a placement, ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Engine;

class GameObject {
public:
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }

    // Own flag, and whether it and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    GameObject* findChild(const std::string& name) const;
    // The engine whose tree holds this object; null while it is in none (a copy being made).
    Engine* engine() const;

    // Creates a child at the end of the child list (used by scene builders).
    GameObject& addChild(std::string name);
    GameObject& adoptChild(std::unique_ptr<GameObject> child);
    void adoptComponent(std::unique_ptr<Component> c) { attach(std::move(c)); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Placement relative to the parent.
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 worldPosition() const;
    Quat worldRotation() const;
    void setWorldPosition(const Vec3& p);
    void setWorldRotation(const Quat& q);

    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void propagateActivation(bool wasActive);

    std::string name_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;  // set on the engine's own roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Counts every change, in any object tree, of which objects and components there are, which are
// active or enabled and which are on their way out: what a walk of a tree found holds while
// this stays the same.
std::uint64_t TreeChanges();

// Walks an object and its descendants depth first, parents before children.
template <class F>
void forEachInTree(GameObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) forEachInTree(*root.child(i), f);
}

}  // namespace engine
