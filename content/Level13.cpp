// Level 13, "Get rid of her": Karen from next door has a ruler, a list and all day.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// The first two complaints come whatever she answers.
constexpr std::string_view kBin = "And your bin is 2 inches \nover MY lawn 😤";
constexpr std::string_view kMoveIt = "I'll move it";
constexpr std::string_view kMeasure = "Did you measure it?";
constexpr std::string_view kManager = "I measured. With a ruler. \nI want your manager.";
constexpr std::string_view kNoManager = "I don't have a manager";
constexpr std::string_view kIAmManager = "I AM the manager";

// Both branches end on the same talk about Mom, under other step numbers.
constexpr std::string_view kCruise = "She's on a cruise 🛳️";
constexpr std::string_view kNumber = "Here's her number";
constexpr std::string_view kPorch = "Then I'll wait on your \nporch till she's back";
constexpr std::string_view kLongChat = "Wonderful. We'll have \na LONG chat about you ☕";
constexpr std::string_view kTwoYears = "It's a two-year cruise";
constexpr std::string_view kChair = "I'll get you a chair";
constexpr std::string_view kFlorida = "TWO YEARS?! Ugh. I'm \nmoving to Florida 😤";
constexpr std::string_view kDinner = "How kind. I'll stay \nfor dinner too 🪑";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {13, Top, 1, "It's 7pm, Karen", kBin, kDown, R::Continue(3, 4), kMoveIt, kMeasure},
    {13, Bottom, 2, "Sorry, I'll turn it down", kBin, kDown, R::Continue(3, 4), kMoveIt, kMeasure},
    {13, Top, 3, kMoveIt, kManager, kDown, R::Continue(5, 6), kNoManager, kIAmManager},
    {13, Bottom, 4, kMeasure, kManager, kDown, R::Continue(5, 6), kNoManager, kIAmManager},
    {13, Top, 5, kNoManager, "Then I'll call your \nMOTHER 📞", kDown, R::Continue(7, 8), kCruise, kNumber},
    {13, Bottom, 6, kIAmManager, "Then I'm filing a \ncomplaint. In person.", kDown, R::Continue(9, 10),
     "Complaints go to my mom", "Come by, I'll make tea"},
    {13, Top, 7, kCruise, kPorch, kDown, R::Continue(11, 12), kTwoYears, kChair},
    {13, Bottom, 8, kNumber, kLongChat, kNoScore, R::Lose(9)},
    {13, Top, 9, "Complaints go to my mom", "Fine. I'll call your \nMOTHER then 📞", kDown,
     R::Continue(13, 14), kCruise, kNumber},
    {13, Bottom, 10, "Come by, I'll make tea", "Lovely. I'll bring my \nlist. It's 9 pages 📋", kNoScore,
     R::Lose(9)},
    {13, Top, 11, kTwoYears, kFlorida, kNoScore, R::Win(9)},
    {13, Bottom, 12, kChair, kDinner, kNoScore, R::Lose(9)},
    {13, Top, 13, kCruise, kPorch, kDown, R::Continue(15, 16), kTwoYears, kChair},
    {13, Bottom, 14, kNumber, kLongChat, kNoScore, R::Lose(9)},
    {13, Top, 15, kTwoYears, kFlorida, kNoScore, R::Win(9)},
    {13, Bottom, 16, kChair, kDinner, kNoScore, R::Lose(9)},
};
}  // namespace

std::span<const ScriptStep> Level13Rows() {
    return kRows;
}
