#include "flow/SettingsPanel.h"

namespace {
constexpr engine::Color kOn{46, 190, 112, 255}, kOff{196, 192, 210, 255};
constexpr float kInset = 6, kTravel = 64;  // the knob's place in its track, off and on
}  // namespace

void SettingsPanel::Show() {
    for (const Switch& s : switches) {
        const bool on = s.isOn();
        s.track->color = on ? kOn : kOff;
        const float width = s.knob->offsetMax.x - s.knob->offsetMin.x;
        s.knob->offsetMin.x = kInset + (on ? kTravel : 0);
        s.knob->offsetMax.x = s.knob->offsetMin.x + width;
    }
}
