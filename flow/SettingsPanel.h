// The settings panel of the start screen: one on/off row per stored choice. A row is made from
// one entry (title, role, and how to read and change its choice); the panel keeps every switch
// showing its choice, which the M key may change while the panel is open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ui.h"

struct SettingEntry {
    std::string title;
    std::string role;  // of the row's control, for taps and the driver
    std::function<bool()> isOn;
    std::function<void(bool)> set;
};

class SettingsPanel : public engine::Component {
public:
    struct Switch {
        std::function<bool()> isOn;
        engine::Image* track;
        engine::RectTransform* knob;
    };
    std::vector<Switch> switches;

    void OnEnable() override { Show(); }
    void Update() override { Show(); }
    void Show();
};
