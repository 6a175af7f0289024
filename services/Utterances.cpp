#include "services/Utterances.h"

#include <cmath>

#include "platform/PlainText.h"
#include "platform/Tr.h"

namespace say {

using engine::Tr;
using engine::TrN;

namespace {

std::string sentence(std::string_view text) {
    std::string out = engine::PlainText(text);
    if (!out.empty() && out.back() != '.' && out.back() != '!' && out.back() != '?') out += '.';
    return out;
}

// A sentence's %s filled in order with the words given.
std::string Fill(std::string text, std::string_view first, std::string_view second = {}) {
    std::size_t from = 0;
    for (const std::string_view words : {first, second})
        if (const std::size_t at = text.find("%s", from); at != std::string::npos) {
            text.replace(at, 2, words);
            from = at + words.size();
        }
    return text;
}

bool touch(engine::InputKind input) {
    return input == engine::InputKind::Touch;
}

}  // namespace

std::string StartScreen(std::string_view levelNumber, std::string_view title, engine::InputKind input) {
    return sentence(levelNumber) + " " + sentence(title) + " " +
           (touch(input) ? Tr("self-voicing", "Tap to start.") : Tr("self-voicing", "Press Enter to start."));
}

std::string Bubble(std::string_view sender, std::string_view text) {
    const std::string plain = engine::PlainText(text);
    // Translators: who says a chat bubble, then its words: "Geography Nerd: How many continents are there?"
    return plain.empty() ? std::string() : Fill(Tr("self-voicing", "%s: %s"), sender, plain);
}

std::string Answers(std::string_view first, std::string_view second) {
    std::string out;
    if (!first.empty()) out += Fill(Tr("self-voicing", "Answer 1: %s"), sentence(first));
    if (!second.empty()) out += (out.empty() ? "" : " ") + Fill(Tr("self-voicing", "Answer 2: %s"), sentence(second));
    return out;
}

std::string Typing(std::string_view sender) {
    return Fill(Tr("self-voicing", "%s is typing."), sender);
}

std::string Win(std::string_view coins, bool videoOffered, engine::InputKind input) {
    std::string out = Fill(Tr("self-voicing", "Level complete. %s coins. "), coins);
    if (touch(input))
        out += videoOffered ? Tr("self-voicing", "Tap Watch video for three times the coins, or Continue.")
                            : Tr("self-voicing", "Tap Continue.");
    else
        out += videoOffered
                   ? Tr("self-voicing", "Press R to watch a video for three times the coins, or Enter to continue.")
                   : Tr("self-voicing", "Press Enter to continue.");
    return out;
}

std::string Loss(std::string_view title, std::string_view hint, engine::InputKind input) {
    return sentence(title) + " " + sentence(hint) + " " +
           (touch(input) ? Tr("self-voicing", "Tap Try again.") : Tr("self-voicing", "Press Enter to try again."));
}

std::string Advert(float secondsLeft) {
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    return TrN("self-voicing", "Advertisement, %d second.", "Advertisement, %d seconds.", seconds);
}

std::string Settings(const std::vector<std::string>& rows, engine::InputKind input) {
    std::string out = Tr("self-voicing", "Settings.");
    for (const std::string& row : rows) out += " " + sentence(row);
    return out + " " +
           (touch(input) ? Tr("self-voicing", "Tap a setting to change it.")
                         : Tr("self-voicing", "Press Tab to choose a setting and Enter to change it."));
}

std::string AdvertCloses(bool skip, engine::InputKind input) {
    if (touch(input)) return skip ? Tr("self-voicing", "Tap Skip.") : Tr("self-voicing", "Tap Close.");
    return skip ? Tr("self-voicing", "Press Enter to skip.") : Tr("self-voicing", "Press Enter to close.");
}

std::string Hinted(int price, bool right) {
    return engine::Filled(right ? Tr("self-voicing", "Hint, %d coins: the answer on the right keeps him talking.")
                                : Tr("self-voicing", "Hint, %d coins: the answer on the left keeps him talking."),
                          price);
}

std::string NoWinningAnswer() {
    return Tr("self-voicing", "Hint: neither answer keeps him talking. No coins were taken.");
}

}  // namespace say
