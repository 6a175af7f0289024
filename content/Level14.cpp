// Level 14, "Make him go away": her cousin is in town for three weeks, with a ferret.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// The first two steps go the same way whatever she answers.
constexpr std::string_view kCrash = "ME!!! can I crash at \nyours? me + my ferret 🐾";
constexpr std::string_view kCouch = "My couch is... broken";
constexpr std::string_view kAllergic = "I'm allergic to ferrets";
constexpr std::string_view kBathtub = "no prob! we'll sleep \nin your bathtub 🛁";
constexpr std::string_view kAntarctica = "I'm moving to Antarctica";
constexpr std::string_view kOneNight = "Fine, just one night";
constexpr std::string_view kOnMyWay = "YAY!!! see you in five \nmins, cuz!! 🤪🐾";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {14, Top, 1, "Oh no. Who?", kCrash, kDown, R::Continue(3, 4), kCouch, kAllergic},
    {14, Bottom, 2, "Please say not you", kCrash, kDown, R::Continue(3, 4), kCouch, kAllergic},
    {14, Top, 3, kCouch, kBathtub, kDown, R::Continue(5, 6), kAntarctica, kOneNight},
    {14, Bottom, 4, kAllergic, kBathtub, kDown, R::Continue(5, 6), kAntarctica, kOneNight},
    {14, Top, 5, "I'm moving to\nAntarctica", "COOL!! I love snow! \nwhen do we leave? 🐧", kDown,
     R::Continue(7, 8), "It has no wifi, though", "Sure, pack warm"},
    {14, Bottom, 6, kOneNight, kOnMyWay, kNoScore, R::Lose(9)},
    {14, Top, 7, "It has no wifi, though", "no WIFI?! nvm, I'll \ncrash at grandma's 👋", kNoScore, R::Win(9)},
    {14, Bottom, 8, "Sure, pack warm", kOnMyWay, kNoScore, R::Lose(9)},
};
}  // namespace

std::span<const ScriptStep> Level14Rows() {
    return kRows;
}
