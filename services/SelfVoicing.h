// Self-voicing: while the player has it on, says what a sighted player reads, as it appears:
// each screen as it comes up, each new bubble with its sender, the answers when they are
// offered, the typing cue, results, ads and the control the keyboard focus moves to. Turning it
// on says the screen that is up at once.
// A screen reader (the web page's live region) is told the same, whether it is on or not. It
// only watches the scene; nothing in the game calls it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Roles.h"

class SelfVoicing : public engine::Component {
public:
    void Start() override;
    // After the frame's sequences, so nothing shown and hidden again by a press is missed.
    void LateUpdate() override;

private:
    enum class Screen { None, Splash, Start, Settings, Chat, Win, Lose, Ad };
    Screen current() const;
    void sayScreen(Screen screen, bool whole);
    void sayNewBubbles();
    std::string sender(std::size_t bubble) const;
    std::string correspondent() const;
    std::string answers() const;
    const std::string& status() const;
    std::optional<engine::Role> focus() const;
    void say(const std::string& text, bool interrupt = false);

    bool on_ = false;
    Screen screen_ = Screen::None, underAd_ = Screen::None;
    std::size_t bubbles_ = 0;
    bool answersShown_ = false, adClosable_ = false;
    std::string status_;
    std::optional<engine::Role> focus_;
    std::string focusName_;  // changes under the focus when a press switches a setting
};
