// The browser's built-in speech synthesis, for self-voicing. A browser without it: one warning,
// and nothing is said.
#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Services.h"

// The browser's languages, best first (navigator.languages).
std::vector<std::string> BrowserLanguages();

class BrowserSpeech final : public engine::SpeechOutput {
public:
    explicit BrowserSpeech(engine::Log& log) : log_(log) {}
    void speak(const std::string& text, bool interrupt) override;
    void setLanguage(const std::string& code) override;
    // From speechSynthesis.getVoices(), which lists nothing until the browser has loaded them.
    std::optional<bool> hasVoice(const std::string& code) override;

private:
    engine::Log& log_;
    bool warned_ = false;
};
