// Level 1, "Please your subscriber": Brad has been loyal for three years and wants his reward.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

constexpr std::string_view kWhatToSay = "What should I say?";
constexpr std::string_view kHowPersonal = "How personal? 🤨";
constexpr std::string_view kFave = "Brad, you're my fave 💋";
constexpr std::string_view kFifty = "That'll be $50";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {1, Top, 1, "What did you have\nin mind?", "a personal video. \njust for me 😏", kDown, R::Continue(3, 4),
     kWhatToSay, kHowPersonal},
    {1, Bottom, 2, "Aww, thank you! 💕", "thanks is cute. a \npersonal video is cuter 😏", kDown,
     R::Continue(3, 4), kWhatToSay, kHowPersonal},
    {1, Top, 3, "What should I say?", "'Brad, you're my \nfavourite subscriber' 🥺", kDown,
     R::Continue(5, 6), kFave, kFifty},
    {1, Bottom, 4, "How personal? 🤨", "relax, just say 'Brad \nis my favourite' 🥺", kDown,
     R::Continue(5, 6), kFave, kFifty},
    {1, Top, 5, "Brad, you're my fave 💋", "I'm framing this. \nbest day of my life 😭💕", kNoScore, R::Win(9)},
    {1, Bottom, 6, "That'll be $50", "$50?? I already pay \n$4.99 a month. unsubbed 😤", kNoScore, R::Lose(9)},
};
}  // namespace

std::span<const ScriptStep> Level01Rows() {
    return kRows;
}
