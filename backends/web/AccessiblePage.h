// The page's layer for screen readers (web/accessible.js): what the game tells a screen reader
// goes to an ARIA live region, and the controls that can be pressed now are real, labelled
// buttons laid over the canvas, which VoiceOver and TalkBack find by touch and press by a
// double tap. A button is named as engine::ControlName names its control.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Roles.h"
#include "platform/Services.h"

namespace engine {
class Engine;
}
class Window;

class AccessiblePage final : public engine::SpeechOutput {
public:
    AccessiblePage();
    ~AccessiblePage() override;
    AccessiblePage(const AccessiblePage&) = delete;
    AccessiblePage& operator=(const AccessiblePage&) = delete;

    // A new line for the live region.
    void speak(const std::string& text, bool interrupt) override;
    // After each frame: the page's buttons follow the controls that can be pressed now, and its
    // direction the language's.
    void update(engine::Engine& engine, Window& window);
    // A button of the page was pressed: the control it stands for, if it still can be.
    void press(int index);

private:
    engine::Engine* engine_ = nullptr;
    std::vector<engine::Role> roles_;
    std::string published_;
    std::optional<bool> rightToLeft_;  // as the page was last told
};
