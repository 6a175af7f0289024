// Level 17, "Hear him out": Frank from the bench has a business idea. It is gloves.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

constexpr std::string_view kGloves = "Those are gloves, Frank";
constexpr std::string_view kTellMeMore = "Tell me more 🤔";
constexpr std::string_view kEveryone = "That's what everyone \nsays. Thanks anyway 😔";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {17, Top, 1, "Sorry, I don't have cash", "I wasn't asking for any. \nNever mind 😔", kNoScore, R::Lose(9)},
    {17, Bottom, 2, "Hi Frank! What's up?", "I have a business idea. \nWill you hear me out?", kDown,
     R::Continue(3, 4), "Sure, I'm listening", "Go on, I'm all ears 👂"},
    {17, Top, 3, "Sure, I'm listening", "Socks. But for hands. \nI call them hand socks 🧤", kDown,
     R::Continue(5, 6), kGloves, kTellMeMore},
    {17, Bottom, 4, "Go on,\nI'm all ears 👂", "Socks. But for hands. I \ncall them hand socks 🧤", kDown,
     R::Continue(5, 6), kGloves, kTellMeMore},
    {17, Top, 5, kGloves, kEveryone, kNoScore, R::Lose(9)},
    {17, Bottom, 6, kTellMeMore, "No fingers. Your hands \nbreathe. Only $5 a pair", kDown, R::Continue(7, 8),
     "I'd buy a pair!", "This sounds like a scam"},
    {17, Top, 7, "I'd buy a pair!", "My first customer! 🥹 \nCall me CEO Frank 🧤", kNoScore, R::Win(9)},
    {17, Bottom, 8, "This sounds like\na scam", kEveryone, kNoScore, R::Lose(9)},
};
}  // namespace

std::span<const ScriptStep> Level17Rows() {
    return kRows;
}
