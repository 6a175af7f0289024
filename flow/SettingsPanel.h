// The settings panel of the start screen: one row per stored choice. A row is made from one
// entry: its title, its role, its choices, and how to read and change the chosen one. Two
// choices (off, on) show as a switch, more as the chosen one's name; a press moves to the next.
// The panel keeps every row showing its choice, which the M key may change while it is open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Roles.h"
#include "platform/Ui.h"

struct SettingEntry {
    std::string title;
    engine::Role role;  // of the row's control
    std::vector<std::string> choices;
    std::function<int()> chosen;  // an index into choices
    std::function<void(int)> choose;
};

// An off/on entry.
SettingEntry OnOffSetting(std::string title, engine::Role role, std::function<bool()> isOn,
                          std::function<void(bool)> set);

class SettingsPanel : public engine::Component {
public:
    struct Row {
        SettingEntry entry;
        engine::Button* button;
        engine::Image* track;  // the switch, for two choices
        engine::RectTransform* knob;
        engine::Label* choiceName;  // for more
    };
    std::vector<Row> rows;

    // The row's press: the next choice.
    static void Next(const SettingEntry& entry);

    void OnEnable() override { Show(); }
    void Update() override { Show(); }
    void Show();
};
