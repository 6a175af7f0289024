// The player's language: this run's --language, else the stored "Language" (the settings row's choice:
// 0 or absent the system's, 1.. a shipped language in content/Language.h's order), else the system's.
// A change shows at once on the start screen and from the next bubble in a chat; a language whose files
// are still on their way (a page's download) shows once they are in, the current one staying meanwhile,
// and one whose files could not be had leaves the current one and the choice before it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class LanguageManager : public engine::Component {
public:
    int choice = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The settings row's press and the driver's `language CODE`: stored, and shown.
    void Choose(int newChoice);
    // The row's choices: the system's, then each language in its own words.
    static std::vector<std::string> ChoiceNames();
    // The choice of a code as browsers give it ("pt-BR", "pt_BR", "de_DE"), or -1.
    static int ChoiceOf(std::string_view code);

private:
    void show();

    std::string coming_;     // the language waited for, or empty
    int choiceBefore_ = 0;   // what a failed download goes back to
};
