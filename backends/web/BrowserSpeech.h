// The browser's built-in speech synthesis, for self-voicing. A browser without it: one warning,
// and nothing is said.
#pragma once

#include <string>

#include "platform/Log.h"
#include "platform/Services.h"

class BrowserSpeech final : public engine::SpeechOutput {
public:
    explicit BrowserSpeech(engine::Log& log) : log_(log) {}
    void speak(const std::string& text, bool interrupt) override;

private:
    engine::Log& log_;
    bool warned_ = false;
};
