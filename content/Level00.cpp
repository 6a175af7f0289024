// Level 0, "Be open minded": a stranger with a fortune cookie and a secret. Give him a chance.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// Offered after either opener: rows 1 and 2 both continue to (3, 4) with these two labels, so the
// paths meet there. The echoes in rows 3 and 4 are separate literals, so rewording a label leaves
// the sent line as it was.
constexpr std::string_view kWhoIsThis = "Who is this? 🤔";
constexpr std::string_view kHowDidYou = "How'd you get my number?";
// The paths meet again at (5, 6), whichever question she asked. From there only top 5, 7 and 9
// lead to the win.
constexpr std::string_view kCute = "That's kinda cute";
constexpr std::string_view kCreepy = "That's creepy, Gary";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {0, Top, 1, "thank you honey", "wow, you replied! 😳 \nnobody ever replies", kDown, R::Continue(3, 4),
     kWhoIsThis, kHowDidYou},
    {0, Bottom, 2, "[don't answer]", "...hello? 👀 I swear \nI'm not a weirdo", kDown, R::Continue(3, 4),
     kWhoIsThis, kHowDidYou},
    {0, Top, 3, "Who is this?", "I'm Gary! your number \nwas in my fortune cookie 🥠", kDown,
     R::Continue(5, 6), kCute, kCreepy},
    {0, Bottom, 4, "How'd you get\nmy number?", "my fortune cookie had \nit. I'm Gary, hi 🥠", kDown,
     R::Continue(5, 6), kCute, kCreepy},
    {0, Top, 5, "That's kinda cute", "ok, full honesty time: \nI'm a vampire 🧛", kDown, R::Continue(7, 8),
     "Nobody's perfect", "Sorry, not my type"},
    {0, Bottom, 6, "That's creepy, Gary", "yeah... the cookie said \nyou'd say that 😔", kNoScore, R::Lose(9)},
    {0, Top, 7, "Nobody's perfect", "you're amazing 🥹 \ndinner friday? after dark", kNoScore,
     R::Continue(9, 10), "Sure, I'll skip garlic 😉", "I'm busy friday"},
    {0, Bottom, 8, "Ew, a bloodsucker. \nBlocked.", "wow. rude. I'm 300, \nI have feelings 😢", kNoScore,
     R::Lose(9)},
    {0, Top, 9, "Sure, I'll skip garlic 😉", "best night of my \nafterlife! see you 🦇", kUp, R::Win(9)},
    {0, Bottom, 10, "I'm busy friday", "the classic 'busy' 😔 \nbye, forever and ever", kNoScore, R::Lose(9)},
};
}  // namespace

// The span copies nothing. The array has static storage, so pointers to its rows stay valid for
// the whole run.
std::span<const ScriptStep> Level00Rows() {
    return kRows;
}
