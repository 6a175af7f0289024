// Internal to the engine: the lifecycle calls on a subtree, kept in one place so that every
// path (scene load, SetActive, AddComponent, Instantiate, destruction) keeps the same order.
#pragma once

#include "platform/GameObject.h"

namespace engine {

// An object takes part in the lifecycle once its scene has been handed to the engine.
bool isLive(const GameObject& object);
// Awake (first time), then OnEnable, for one component of an active object.
void wake(Component& c);
// Awake/OnEnable down a subtree that just became active, parents first.
void activateTree(GameObject& root);
// OnDisable down a subtree that just stopped being active.
void deactivateTree(GameObject& root, bool rootOfChange);
// OnDisable then OnDestroy down a subtree about to be deleted.
void destroyTree(GameObject& root);
// Every change TreeChanges() counts calls this.
void noteTreeChange();

}  // namespace engine
