// Level 10, "Make her feel better": her best friend just got dumped by text. Be there.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {10, Top, 1, "lol classic Kevin", "LOL?? wow. thanks for \nnothing, bestie 😤", kNoScore, R::Lose(9)},
    {10, Bottom, 2, "Oh no babe 😢 I'm here", "he said I talk too much. \ndo I talk too much??", kDown,
     R::Continue(3, 4), "A little, yeah", "You talk just enough 💕"},
    {10, Top, 3, "A little, yeah", "...cool. I'll go cry \nquietly, then. bye.", kNoScore, R::Lose(9)},
    {10, Bottom, 4, "You talk just enough 💕", "I just want ice cream \nand to not exist 🥲", kNoScore,
     R::Continue(5, 6), "Can we talk tomorrow?", "Omw with 2 tubs 🍦"},
    // She leaves her on read.
    {10, Top, 5, "Can we talk tomorrow?", kNoReply, kNoScore, R::Lose(9)},
    {10, Bottom, 6, "Omw with 2 tubs 🍦", "you're the best. \nKevin who? 💕", kNoScore, R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level10Rows() {
    return kRows;
}
