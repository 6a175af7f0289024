// Level 8, "Help save the world": a meteor, a hero with a stuck cape, and two buttons.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// Also the echo of row 3, so label and sent line change together.
constexpr std::string_view kImIn = "I'm in! 💪";
// Label only: row 4 spells out its echo with a line break of its own, so a change of wording has
// to be made in both places.
constexpr std::string_view kNails = "I have a nail appointment";
// Label and echo at both final choices, (7, 8) and (11, 12). Sharing the text keeps the short and
// the long route offering the same buttons.
constexpr std::string_view kRed = "The red one 🔴";
constexpr std::string_view kBlue = "The blue one 🔵";
// Reply to the red button in rows 7 and 11, both of which lose.
constexpr std::string_view kSelfDestruct = "It literally said BOOM. \nWhy would you... 💥";
// Reply to the blue button in rows 8 and 12, both of which win.
constexpr std::string_view kSaved = "Meteor destroyed! \nThe world owes you one 🦸";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {8, Top, 1, "Oh no! What\ndo we do?", "I need your help. \nYes, YOURS. Are you in?", kDown,
     R::Continue(3, 4), kImIn, kNails},
    {8, Bottom, 2, "Is this a prank?", "No prank. Six hours left. \nWill you help me?", kDown,
     R::Continue(3, 4), kImIn, kNails},
    {8, Top, 3, kImIn, "First problem: my cape \nis stuck in the washer", kNoScore, R::Continue(5, 6),
     "Fly without it!", "Try fabric softener"},
    {8, Bottom, 4, "I have a nail\nappointment", "The world ends and you \nget a manicure. Noted 💅", kNoScore,
     R::Lose(9)},
    {8, Top, 5, "Fly without it!", "Bold! Last step: red \nsays BOOM, blue says GO 🚀", kNoScore,
     R::Continue(7, 8), kRed, kBlue},
    {8, Bottom, 6, "Try fabric softener", "It worked! Soft AND \nheroic. But I'm starving", kDown,
     R::Continue(9, 10), "Make your own snack", "Take my granola bar 🍫"},
    {8, Top, 7, kRed, kSelfDestruct, kNoScore, R::Lose(9)},
    {8, Bottom, 8, kBlue, kSaved, kNoScore, R::Win(9)},
    {8, Top, 9, "Make your own snack", "Fine. The world can \nwait. I'm hangry 😤", kNoScore, R::Lose(9)},
    {8, Bottom, 10, "Take my granola\nbar 🍫", "Power restored! Red \nsays BOOM, blue says GO 🚀", kNoScore,
     R::Continue(11, 12), kRed, kBlue},
    // The same two buttons, reached the long way round.
    {8, Top, 11, kRed, kSelfDestruct, kNoScore, R::Lose(9)},
    {8, Bottom, 12, kBlue, kSaved, kNoScore, R::Win(9)},
};
}  // namespace

// The short route is top 3, top 5, bottom 8; the long one is top 3, bottom 6, bottom 10, bottom
// 12.
std::span<const ScriptStep> Level08Rows() {
    return kRows;
}
