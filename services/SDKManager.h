// Starts the analytics service when the scene creates it.
#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"

class SDKManager : public engine::Component {
public:
    void Awake() override { engine().analytics().initialize(); }
};
