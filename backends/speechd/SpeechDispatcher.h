// The Linux desktop's speech service, speech-dispatcher (libspeechd). It is connected to at the
// first utterance, so a player who never turns self-voicing on never starts it. When there is
// no service: one warning, and nothing is said.
#pragma once

#include <libspeechd.h>

#include <string>

#include "platform/Log.h"
#include "platform/Services.h"

class SpeechDispatcher final : public engine::SpeechOutput {
public:
    explicit SpeechDispatcher(engine::Log& log) : log_(log) {}
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void speak(const std::string& text, bool interrupt) override;
    // Told to the service with the next utterance, so that choosing a language connects to nothing.
    void setLanguage(const std::string& code) override { language_ = code; }
    // From the voices of the service's output module; true when there is no service (its own
    // warning says so) or it lists none.
    std::optional<bool> hasVoice(const std::string& code) override;

private:
    bool connect();

    engine::Log& log_;
    SPDConnection* connection_ = nullptr;
    bool tried_ = false;
    std::string language_ = "en", told_;
};
