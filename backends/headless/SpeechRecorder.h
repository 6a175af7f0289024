// What the game said since the driver last asked, for the snapshot's "spoken"; passed on to a
// real speech service when there is one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Services.h"

class SpeechRecorder final : public engine::SpeechOutput {
public:
    explicit SpeechRecorder(engine::SpeechOutput* next = nullptr) : next_(next) {}
    void speak(const std::string& text, bool interrupt) override {
        spoken_.push_back(text);
        if (next_) next_->speak(text, interrupt);
    }
    void setLanguage(const std::string& code) override {
        if (next_) next_->setLanguage(code);
    }
    std::optional<bool> hasVoice(const std::string& code) override { return next_ ? next_->hasVoice(code) : true; }
    std::vector<std::string> take() { return std::exchange(spoken_, {}); }

private:
    engine::SpeechOutput* next_;
    std::vector<std::string> spoken_;
};
