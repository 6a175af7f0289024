// Level 7, "Flirt with the Firefighter": the smoke was toast. The toast was a plan.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

constexpr std::string_view kToast = "Toast. To meet you 😇";
constexpr std::string_view kNoneOfYours = "None of your business";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {7, Top, 1, "Yes, my kitchen! 🔥", "Stay calm, it's out. \nWhat were you cooking?", kDown,
     R::Continue(3, 4), kToast, kNoneOfYours},
    {7, Bottom, 2, "No, that's\njust you 😏", "Ha. Ma'am, we saw \nsmoke. What happened?", kDown,
     R::Continue(3, 4), kToast, kNoneOfYours},
    {7, Top, 3, "Toast. To meet you 😇", "That's... a first. \nIt's all put out now 😅", kNoScore,
     R::SingleOption(5), "You're still smoking hot"},
    {7, Bottom, 4, "None of your business", "Alright. That's a fine \nfor a false alarm 🧯", kNoScore,
     R::Lose(9)},
    {7, Top, 5, "You're still\nsmoking hot", "Occupational hazard 😎 \nAnything else?", kNoScore,
     R::Continue(7, 8), "Should I burn more toast?", "Dinner? I'll cook 😉"},
    // Joking about arson to a firefighter: he just stops answering.
    {7, Top, 7, "Should I burn\nmore toast?", kNoReply, kNoScore, R::Lose(8)},
    {7, Bottom, 8, "Dinner? I'll cook 😉", "Deal. I'll bring the \nfire extinguisher 🚒😉", kNoScore, R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level07Rows() {
    return kRows;
}
