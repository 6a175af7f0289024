// Makes an image's fill follow a slider.
#pragma once

#include "platform/Ui.h"

class SliderScripts : public engine::Component {
public:
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;

    void Start() override { FillSlider(); }
    void FillSlider() { fill->fillAmount = slider->value(); }
};
