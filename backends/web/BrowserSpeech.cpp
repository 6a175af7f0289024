#include "backends/web/BrowserSpeech.h"

#include <emscripten.h>

namespace {

// 0 when the page has no speech synthesis.
EM_JS(int, SpeakInPage, (const char* text, int interrupt), {
    if (!("speechSynthesis" in window)) return 0;
    if (interrupt) window.speechSynthesis.cancel();
    const utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
    utterance.lang = document.documentElement.lang || "en";
    window.speechSynthesis.speak(utterance);
    return 1;
});

}  // namespace

void BrowserSpeech::speak(const std::string& text, bool interrupt) {
    if (SpeakInPage(text.c_str(), interrupt ? 1 : 0) || warned_) return;
    warned_ = true;
    log_.Warning("This browser has no speech synthesis; self-voicing stays silent");
}
