// Level 9, "Prove you're sane": a therapy session. Stay calm, stay normal, mention no lizards.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// The first two questions come whatever she answers; only her own line differs.
constexpr std::string_view kWhatDay = "Noted. Let's start easy: \nwhat day is it today?";
constexpr std::string_view kTuesday = "Tuesday?";
constexpr std::string_view kMonday = "Every day is Monday";
constexpr std::string_view kVoices = "Close enough. Do you \never hear voices?";
constexpr std::string_view kSayHi = "Yes, they say hi 👋";
constexpr std::string_view kNeighbours = "Only my neighbours";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {9, Top, 1, "Honestly? Not great", kWhatDay, kDown, R::Continue(3, 4), kTuesday, kMonday},
    {9, Bottom, 2, "I feel great (lie)", kWhatDay, kDown, R::Continue(3, 4), kTuesday, kMonday},
    {9, Top, 3, kTuesday, kVoices, kNoScore, R::Continue(5, 6), kSayHi, kNeighbours},
    {9, Bottom, 4, kMonday, kVoices, kNoScore, R::Continue(5, 6), kSayHi, kNeighbours},
    {9, Top, 5, kSayHi, "...I'm writing that \ndown. In red ink. 🖊️", kNoScore, R::Lose(9)},
    {9, Bottom, 6, kNeighbours, "Perfectly normal. \nSo why are you here?", kDown, R::Continue(7, 8),
     "Work stress,\nI guess", "Long story 🙃"},
    {9, Top, 7, "Work stress, I guess", "Totally normal. You're \nas sane as they come 😊", kNoScore,
     R::Win(9)},
    {9, Bottom, 8, "Long story 🙃", "We have time. Is it \nabout your childhood?", kNoScore,
     R::Continue(9, 10), "It's the lizard people 🦎", "Just a normal childhood"},
    {9, Top, 9, "It's the lizard people 🦎", "I'm calling someone. \nPlease stay calm.", kNoScore,
     R::Lose(9)},
    {9, Bottom, 10, "Just a normal childhood", "Good. You're perfectly \nsane. That's $200 😊", kNoScore,
     R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level09Rows() {
    return kRows;
}
