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

void LanguageManager::Update() {
    if (coming_.empty()) return;
    const engine::LanguageSources& from = engine().languageSources();
    const engine::LanguageFiles files = from.files ? from.files(coming_) : engine::LanguageFiles::In;
    if (files == engine::LanguageFiles::Coming) return;
    coming_.clear();
    if (files == engine::LanguageFiles::In) {
        show();
    } else if (choice != choiceBefore_) {  // the page has said why; the row goes back with the texts
        choice = choiceBefore_;
        engine().settings().setInt(kLanguageKey, choice);
        if (auto* ui = engine().FindObjectOfType<UIManager>()) ui->LanguageChanged();
    }
}

void LanguageManager::Choose(int newChoice) {
    if (coming_.empty()) choiceBefore_ = choice;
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
    const bool filesIn = !from.files || from.files(code) == engine::LanguageFiles::In;
    if (!filesIn || !UseLanguage(code)) {
        coming_ = code;
        return;
    }
    coming_.clear();
    engine().speakLanguage(code);
    engine().display().rightToLeft = WritesRightToLeft(code);
    engine::Retranslate(engine().sceneRoot());
    if (auto* ui = engine().FindObjectOfType<UIManager>()) ui->LanguageChanged();
}
