// Level 16, "Don't get disowned": Aunt Linda saw the tattoo. Mom wants answers.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// Every wrong answer gets the same verdict.
constexpr std::string_view kDisowned = "That's it. You're out \nof the will. 👋";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {16, Top, 1, "It's not real, Mom!", "Then why did Linda \nsee a photo? 🤨", kDown, R::Continue(3, 4),
     "It was a filter 📸", "Linda needs glasses"},
    {16, Bottom, 2, "Yes, a dragon on\nmy back 🐉", kDisowned, kNoScore, R::Lose(9)},
    {16, Top, 3, "It was a filter 📸", "Hmm. Fine. So when \nare you visiting me?", kDown,
     R::Continue(5, 6), "Maybe next year?", "This Sunday! 💐"},
    {16, Bottom, 4, "Linda needs glasses", kDisowned, kNoScore, R::Lose(9)},
    {16, Top, 5, "Maybe next year?", kDisowned, kNoScore, R::Lose(9)},
    {16, Bottom, 6, "This Sunday! 💐", "Sunday! Should I make \nyour favourite lasagna?", kDown,
     R::Continue(7, 8), "I'm vegan now 🌱", "Yes please, I miss it 🥹"},
    {16, Top, 7, "I'm vegan now 🌱", kDisowned, kNoScore, R::Lose(9)},
    {16, Bottom, 8, "Yes please,\nI miss it 🥹", "My baby!! I'll make two. \nLove you, sweetie 💕", kNoScore,
     R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level16Rows() {
    return kRows;
}
