// Level 12, "Make him yours": a striker with a signature dance. Know your football.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {12, Top, 1, "Were you the mascot?", "I'm the STRIKER. I \nscored twice. Bye.", kNoScore, R::Lose(9)},
    {12, Bottom, 2, "That winning goal? 🔥", "That was me 😎 Did you \nsee my celebration?", kDown,
     R::Continue(3, 4), "The weird dance?", "Iconic. Teach me? 💃"},
    {12, Top, 3, "The weird dance?", "It's called the Flamingo \nand it's iconic. Blocked.", kNoScore,
     R::Lose(9)},
    {12, Bottom, 4, "Iconic. Teach me? 💃", "Deal 😍 Quick test: \nfootball or soccer?", kDown,
     R::Continue(5, 6), "Aren't they the same?", "Football. Obviously ⚽"},
    {12, Top, 5, "Aren't they the same?", "...I can't even. \nWe're done here.", kNoScore, R::Lose(9)},
    {12, Bottom, 6, "Football. Obviously ⚽", "Correct answer 😍 \nAre you free Saturday?", kDown,
     R::SingleOption(7), "I might be... why?"},
    {12, Top, 7, "I might be... why?", "Big match. Come cheer \nfor me? VIP seat 🏟️", kDown,
     R::Continue(9, 10), "Only if I can boo you 😜", "I'll wear your jersey"},
    {12, Top, 9, "Only if I can boo you 😜", "Red card. You're off \nthe pitch 🟥", kNoScore, R::Lose(9)},
    {12, Bottom, 10, "I'll wear your jersey", "My number 10 on you? 😳 \nDinner after the match?", kDown,
     R::Continue(11, 12), "It's a date 😘", "Only if you win"},
    {12, Top, 11, "It's a date 😘", "Best score of my \nwhole career 😍⚽", kNoScore, R::Win(9)},
    {12, Bottom, 12, "Only if you win", "Wow, no pressure. \nForget it 😒", kNoScore, R::Lose(9)},
};
}  // namespace

// Steps are not positions in this span. Bottom 6 leads to a single option, top 7, so step 8 has no
// row and the eleven rows run up to step 12: index 6 holds step 7, but index 7 holds step 9. Find
// a row by its button and step, not by counting. The one winning route is bottom 2, bottom 4,
// bottom 6, top 7, bottom 10, top 11.
std::span<const ScriptStep> Level12Rows() {
    // The length comes from the array itself, so adding a row needs no count to be updated.
    return kRows;
}
