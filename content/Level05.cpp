// Level 5, "Do as you wish": a cowboy offers the West. She wins by choosing for herself.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// Top label at (3, 4) after either opener. The bottom label there differs: row 1 offers kYouPick,
// row 2 offers "Dunno, up to you", and both presses run row 4, which echoes kYouPick.
constexpr std::string_view kWild = "Somewhere wild!";
// Whichever way she put it, letting him decide sends the same line.
constexpr std::string_view kYouPick = "You pick, cowboy";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {5, Top, 1, "Yeehaw! 🐎", "That's the spirit! \nWhere to, darlin'?", kDown, R::Continue(3, 4), kWild,
     kYouPick},
    {5, Bottom, 2, "I don't ride horses", "No horse needed, ma'am. \nWhere shall we go?", kDown,
     R::Continue(3, 4), kWild, "Dunno, up to you"},
    {5, Top, 3, "Somewhere wild!", "Canyon or saloon? \nYour call, ma'am", kDown, R::Continue(5, 6),
     "The canyon 🏜️", "The saloon 🍺"},
    {5, Bottom, 4, kYouPick, "A gal with no wishes? \nI'll ride on alone 🐎", kNoScore, R::Lose(9)},
    {5, Top, 5, "The canyon 🏜️", "Canyon it is! Whoa, \na rattlesnake 🐍", kDown, R::Continue(7, 8),
     "Run for it!", "I'll handle it"},
    {5, Bottom, 6, "The saloon 🍺", "Saloon it is! The band \nstarts. Drink or dance?", kDown,
     R::Continue(9, 10), "You order for me", "Dance on the table! 💃"},
    {5, Top, 7, "Run for it!", "You spooked my horse. \nShe's halfway to Mexico 😩", kNoScore, R::Lose(9)},
    {5, Bottom, 8, "I'll handle it", "You lassoed a snake?! \nWhat now, cowgirl?", kDown, R::Continue(11, 12),
     "Let's head home", "Race you to the sunset 🌅"},
    {5, Top, 9, "You order for me", "A glass of milk, then. \nKinda dull, ma'am 🥛", kNoScore, R::Lose(9)},
    {5, Bottom, 10, "Dance on\nthe table! 💃", "The whole saloon's \ncheerin' for you!", kDown,
     R::Continue(13, 14), "Okay, I'm shy now", "Karaoke time! 🎤"},
    {5, Top, 11, "Let's head home", "Home? Shucks. The sun \nsets without us 😔", kNoScore, R::Lose(9)},
    {5, Bottom, 12, "Race you to\nthe sunset 🌅", "Fastest gal in the West! \nI'm smitten 🤠💕", kNoScore,
     R::Win(9)},
    {5, Top, 13, "Okay, I'm shy now", "Shy? Shucks, and the \nfun was just startin'", kNoScore, R::Lose(9)},
    {5, Bottom, 14, "Karaoke time! 🎤", "Best night in Texas! \nYou're a wild one 🤠💕", kNoScore,
     R::Win(9)},
};
}  // namespace

// From (5, 6) the story splits for good, and each branch has its own step numbers. The canyon goes
// 5, 8, 12 and the saloon goes 6, 10, 14, each ending in a win. A new step in one branch needs
// numbers the other does not use, with the top button on the odd step and the bottom on the even
// one after it, as in Continue(7, 8) and Continue(9, 10).
std::span<const ScriptStep> Level05Rows() {
    return kRows;
}
