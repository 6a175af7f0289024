// Level 2, "Sell Premium Membership": her biggest fan, one careful pitch away from paying.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {2, Top, 1, "Who gave you\nmy number?", "...sorry. I'll go cry \nin a corner now 😢", kDown, R::Lose(9)},
    {2, Bottom, 2, "Hi! Thanks for\nthe love 💖", "I watch ALL your videos! \nlike, 10 times each 🤩", kDown,
     R::Continue(3, 4), "That's a bit much", "Want to see even more? 😉"},
    {2, Top, 3, "That's a bit much", "oh. ok. I'll find a \nnew favourite then 💔", kDown, R::Lose(9)},
    {2, Bottom, 4, "Want to see\neven more? 😉", "MORE?? how?? tell me \neverything!!! 😱", kDown,
     R::Continue(5, 6), "It's $99.99 a month", "There's a secret club 🤫"},
    {2, Top, 5, "It's $99.99 a month", "$99.99?! I eat ramen \nthree times a day 😭", kDown, R::Lose(9)},
    {2, Bottom, 6, "There's a secret club 🤫", "a CLUB?! am I cool \nenough to join?? 🥺", kDown,
     R::SingleOption(7), "For you? First month free"},
    {2, Top, 7, "For you?\nFirst month free", "SIGNED UP!! best. \nday. ever. 😭💖", kDown, R::Win(9)},
};
}  // namespace

std::span<const ScriptStep> Level02Rows() {
    return kRows;
}
