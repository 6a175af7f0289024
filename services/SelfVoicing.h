// Self-voicing: while the player has it on, says what a sighted player reads, as it appears:
// each screen as it comes up, each new bubble with its sender, the answers when they are
// offered, the typing cue, results, ads and the control the keyboard focus moves to. Turning it
// on says the screen that is up at once.
// A screen reader (the web page's live region) is told the same, whether it is on or not. It
// only watches the scene; nothing in the game calls it. A language no voice speaks is said once
// in writing: a notice over the screen for a few seconds, and to the screen reader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "content/ScriptStep.h"
#include "flow/Screen.h"
#include "platform/Component.h"
#include "platform/Roles.h"

class AccessibilityManager;
class UIManager;

class SelfVoicing : public engine::Component {
public:
    // Set by the scene.
    const UIManager* ui = nullptr;
    const AccessibilityManager* access = nullptr;
    engine::GameObject* voicelessNotice = nullptr;  // its first child's label says it
    static constexpr float kNoticeSeconds = 6.0f;

    void Start() override;
    // After the frame's sequences, so nothing shown and hidden again by a press is missed.
    void LateUpdate() override;

private:
    void sayScreen(Screen screen, bool whole);
    void sayNewBubbles();
    std::string sender(std::size_t bubble) const;
    std::string correspondent() const;
    std::string answers() const;
    const std::string& status() const;
    std::optional<engine::Role> focus() const;
    void say(const std::string& text, bool interrupt = false);
    void noticeVoiceless();

    bool on_ = false;
    std::optional<Screen> screen_, underAd_;
    std::size_t bubbles_ = 0;
    bool answersShown_ = false, adClosable_ = false;
    std::string status_;
    std::optional<AnswerButton> hinted_;
    bool hintFoundNone_ = false;
    std::optional<engine::Role> focus_;
    std::string focusName_;  // changes under the focus when a press switches a setting
    float noticeUntil_ = 0;
};
