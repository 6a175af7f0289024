#include "backends/web/BrowserSpeech.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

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

// The page's language is the one its voice speaks, and the one a screen reader reads it in.
EM_JS(void, SetPageLanguage, (const char* code), { document.documentElement.lang = UTF8ToString(code); });

// navigator.languages, best first, one a line.
EM_JS(char*, PageLanguages, (), {
    const list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"]);
    return stringToNewUTF8(list.join("\n"));
});

// The languages of the page's voices, one a line; null when it has no speech synthesis.
EM_JS(char*, VoiceLanguages, (), {
    if (!("speechSynthesis" in window)) return 0;
    return stringToNewUTF8(window.speechSynthesis.getVoices().map(voice => voice.lang).join("\n"));
});

// A string from the page, one item a line, and freed.
std::vector<std::string> Lines(char* text) {
    std::vector<std::string> out;
    std::string line;
    for (const char* c = text; *c; ++c) {
        if (*c != '\n') {
            line += *c;
            continue;
        }
        out.push_back(line);
        line.clear();
    }
    if (!line.empty()) out.push_back(line);
    free(text);
    return out;
}

}  // namespace

std::vector<std::string> BrowserLanguages() { return Lines(PageLanguages()); }

std::optional<bool> BrowserSpeech::hasVoice(const std::string& code) {
    char* text = VoiceLanguages();
    if (!text) return true;  // speak() says there is no speech synthesis
    const std::vector<std::string> voices = Lines(text);
    if (voices.empty()) return std::nullopt;
    return std::any_of(voices.begin(), voices.end(), [&](const std::string& voice) { return engine::VoiceSpeaks(voice, code); });
}

void BrowserSpeech::setLanguage(const std::string& code) { SetPageLanguage(code.c_str()); }

void BrowserSpeech::speak(const std::string& text, bool interrupt) {
    if (SpeakInPage(text.c_str(), interrupt ? 1 : 0) || warned_) return;
    warned_ = true;
    log_.Warning("This browser has no speech synthesis; self-voicing stays silent");
}
