#include "backends/speechd/SpeechDispatcher.h"

#include <cstdlib>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

SpeechDispatcher::~SpeechDispatcher() {
    if (connection_) spd_close(connection_);
}

bool SpeechDispatcher::connect() {
    if (tried_) return connection_ != nullptr;
    tried_ = true;
    char* error = nullptr;
#ifdef __SANITIZE_ADDRESS__
    // libspeechd leaks a string of its own when it cannot connect.
    const __lsan::ScopedDisabler libraryLeak;
#endif
    connection_ = spd_open2("two-replies", "game", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!connection_)
        log_.Warning(std::string("No speech service (speech-dispatcher): ") +
                     (error ? error : "cannot connect") + "; self-voicing stays silent");
    std::free(error);
    return connection_ != nullptr;
}

std::optional<bool> SpeechDispatcher::hasVoice(const std::string& code) {
    if (!connect()) return true;
    SPDVoice** voices = spd_list_synthesis_voices(connection_);
    if (!voices) return true;
    if (!voices[0]) {
        free_spd_voices(voices);
        return true;
    }
    bool found = false;
    for (SPDVoice** v = voices; *v && !found; ++v) found = (*v)->language && engine::VoiceSpeaks((*v)->language, code);
    free_spd_voices(voices);
    return found;
}

void SpeechDispatcher::speak(const std::string& text, bool interrupt) {
    if (!connect()) return;
    if (interrupt) spd_cancel(connection_);
    if (told_ != language_ && spd_set_language(connection_, language_.c_str()) == 0) told_ = language_;
    spd_say(connection_, SPD_TEXT, text.c_str());
}
