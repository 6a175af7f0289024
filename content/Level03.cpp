// Level 3, "Make him your fan": the Great Khan has a phone now, and opinions about followers.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

constexpr std::string_view kLegendary = "My posts are legendary 🔥";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {3, Top, 1, "Just me! Hi 👋", "A tiny peasant. Speak, \nbefore I conquer you.", kDown, R::SingleOption(3),
     kLegendary},
    {3, Bottom, 2, "Your newest follower!", "The Khan has subjects, \nnot followers. Speak.", kDown,
     R::SingleOption(3), kLegendary},
    {3, Top, 3, "My posts are\nlegendary 🔥", "Legendary? I am the \nlegend. Show me one.", kDown,
     R::Continue(5, 6), "Here's my horse selfie 🐴", "Just scroll, grandpa"},
    {3, Top, 5, "Here's my horse\nselfie 🐴", "A fine steed! And who \nis the caption about?", kDown,
     R::Continue(7, 8), "Me, obviously 💅", "The greatest Khan 👑"},
    {3, Bottom, 6, "Just scroll, grandpa", "GRANDPA?! I have 1000 \ngrandchildren. Blocked.", kNoScore,
     R::Lose(9)},
    {3, Top, 7, "Me, obviously 💅", "Only the Khan is \nobvious. Unfollowed.", kDown, R::Lose(9)},
    {3, Bottom, 8, "The greatest Khan 👑", "...I have liked all 800 \nof your photos. FAN 🏹", kNoScore,
     R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level03Rows() {
    return kRows;
}
