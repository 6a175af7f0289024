#include "flow/LanguageManager.h"

#include "content/Language.h"
#include "content/Texts.h"
#include "flow/StoredSettings.h"
#include "flow/UIManager.h"
#include "platform/Engine.h"
#include "platform/Tr.h"

namespace {
constexpr const char* kLanguageKey = "Language";
}

void LanguageManager::Awake() {
    engine::SetTextLookup(&TranslatedText, &TranslatedCount);
    const int count = static_cast<int>(ShippedLanguages().size()) + 1;
    choice = ReadStoredChoice(engine(), kLanguageKey, count);
}

// After the scene is built, so that every label of it shows the language.
void LanguageManager::Start() { show(); }

void LanguageManager::Choose(int newChoice) {
    choice = newChoice;
    engine().settings().setInt(kLanguageKey, choice);
    engine().languageSources().thisRun.clear();  // the player's own choice outranks the command line's
    show();
}

std::vector<std::string> LanguageManager::ChoiceNames() {
    std::vector<std::string> out{std::string(engine::TrLater("settings", "System"))};
    for (const ShippedLanguage& l : ShippedLanguages()) out.emplace_back(l.name);
    return out;
}

int LanguageManager::ChoiceOf(std::string_view code) {
    const auto match = MatchLanguage(code);
    if (!match) return -1;
    const auto languages = ShippedLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == *match) return static_cast<int>(i) + 1;
    return -1;
}

void LanguageManager::show() {
    const engine::LanguageSources& from = engine().languageSources();
    std::string code = choice > 0 ? std::string(ShippedLanguages()[static_cast<std::size_t>(choice - 1)].code)
                                  : from.system;
    if (!from.thisRun.empty()) code = from.thisRun;
    UseLanguage(code);
    engine().speakLanguage(code);
    engine().display().rightToLeft = WritesRightToLeft(code);
    engine::Retranslate(engine().sceneRoot());
    if (auto* ui = engine().FindObjectOfType<UIManager>()) ui->LanguageChanged();
}
