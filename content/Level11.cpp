// Level 11, "Change his mind": a villain, a laser and the moon. Flattery beats physics.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {11, Top, 1, "Do it, see if I care", "As you wish. FIRE!!! \nGoodbye, moon 🌑", kNoScore, R::Lose(9)},
    {11, Bottom, 2, "Wait! Why the moon?", "It mocks me. Glowing up \nthere, all smug 😤", kDown,
     R::Continue(3, 4), "Yeah, it's so smug", "But moonlight suits you"},
    {11, Top, 3, "Yeah, it's so smug", "See? You agree! \nLaser charging... 🔴", kNoScore, R::Lose(9)},
    {11, Bottom, 4, "But moonlight suits you", "...It does? \nGo on.", kNoScore, R::Continue(5, 6),
     "Also, tides and stuff", "Your cape looks epic in it"},
    {11, Top, 5, "Also, tides and stuff", "Science? Boring. \nResuming countdown ⏱️", kNoScore,
     R::Lose(9)},
    {11, Bottom, 6, "Your cape looks epic in it", "It DOES billow nicely. \nBut my laser is ready...", kDown,
     R::Continue(7, 8), "Melt the sun\ninstead!", "Roast marshmallows\nwith it 🔥"},
    {11, Top, 7, "Melt the\nsun instead!", "The SUN?! We'd all \nfreeze, you fool! FIRE 🔴", kNoScore,
     R::Lose(9)},
    {11, Bottom, 8, "Roast marshmallows with it\n🔥", "Marshmallows... fine. \nThe moon lives. For now 😈",
     kNoScore, R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level11Rows() {
    return kRows;
}
