// Level 15, "Convince her": the essay is late. Flattery or coffee, either works on this teacher.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

constexpr std::string_view kListening = "I'm listening. This \nhad better be good 🧐";
constexpr std::string_view kAlmostDone = "It's almost done!";
constexpr std::string_view kOneMoreDay = "I need one more day";
constexpr std::string_view kLaptopDied = "My laptop died 💻";
// Both ways of being convinced end the same way.
constexpr std::string_view kDeal = "Fine. You get until \nMonday. Not a word! 🤫";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {15, Top, 1, "I can explain! 🙏", kListening, kDown, R::Continue(3, 4), kAlmostDone, kOneMoreDay},
    {15, Bottom, 2, "About that...", kListening, kDown, R::Continue(3, 4), kAlmostDone, kOneMoreDay},
    {15, Top, 3, kAlmostDone, "And why should I give \nyou more time?", kDown, R::Continue(5, 6),
     "I'm writing it\nabout you", kLaptopDied},
    {15, Bottom, 4, kOneMoreDay, "And why should I \ngive you more time?", kDown, R::Continue(5, 6),
     "I'm writing\nit about you", kLaptopDied},
    {15, Top, 5, "I'm writing it\nabout you", "...About me? \nGo on.", kDown, R::SingleOption(7),
     "It's called My Hero"},
    {15, Bottom, 6, kLaptopDied, "Then write it by hand. \nBy tomorrow morning.", kDown, R::Continue(9, 10),
     "By hand?! That's cruel", "I'll bring you coffee ☕"},
    {15, Top, 7, "It's called My Hero.", kDeal, kNoScore, R::Win(9)},
    {15, Top, 9, "By hand?! That's cruel", "Detention. Today. \nBring a pen ✏️", kNoScore, R::Lose(9)},
    {15, Bottom, 10, "I'll bring you coffee ☕", "...What kind of \ncoffee?", kDown, R::SingleOption(11),
     "Oat latte,\ntwo extra shots"},
    {15, Top, 11, "Oat latte, two\nextra shots", kDeal, kNoScore, R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level15Rows() {
    return kRows;
}
