// Level 6, "Answer correctly": the geography quiz. Four questions, one right answer each.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// Both openers get this same reply and the same labels, so her first press changes only her own
// line. The line breaks are part of the text.
constexpr std::string_view kFirstQuestion = "Okay first question : \nHow many continents \nare there?";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {6, Top, 1, "Of course!", kFirstQuestion, kDown, R::Continue(3, 4), "32", "7"},
    {6, Bottom, 2, "Let's go!", kFirstQuestion, kDown, R::Continue(3, 4), "32", "7"},
    {6, Top, 3, "32", "That's the wrong answer", kNoScore, R::Lose(9)},
    {6, Bottom, 4, "7", "Correct! \nNext question: \nName the biggest country", kDown, R::Continue(5, 6),
     "Africa", "Russia"},
    {6, Top, 5, "Africa", "Sorry, Africa is a \ncontinent not a country.", kNoScore, R::Lose(9)},
    {6, Bottom, 6, "Russia", "Correct! \nNext question: \nName a continent", kDown, R::Continue(7, 8),
     "Europe", "Austria"},
    {6, Top, 7, "Europe", "Great job! Last question:\nWhere's China?", kDown, R::Continue(9, 10), "Asia",
     "Middle East"},
    {6, Bottom, 8, "Austria", "Nope, Austria is a \ncountry not a continent.", kNoScore, R::Lose(9)},
    {6, Top, 9, "Asia", "Well done! \nYou did amazing!", kNoScore, R::Win(9)},
    {6, Bottom, 10, "Middle East", "That's the \nwrong answer.", kNoScore, R::Lose(9)},
};
}  // namespace

// The right answers are bottom 4, bottom 6, top 7 and top 9; the other button loses at once at
// each question. Swapping two answers means changing the labels in the row before as well as the
// echoes, replies and results of both answer rows.
std::span<const ScriptStep> Level06Rows() {
    return kRows;
}
