// Level 4, "Get him to subscribe": a lonely astronaut, a weak signal, one chance at a follow.
#include "content/ScriptTables.h"

namespace {
using namespace script_rows;

constexpr std::string_view kWhatsItLike = "What's it like up there?";

// press, echo, reply, score, result, new top label, new bottom label
constexpr ScriptStep kRows[] = {
    {4, Top, 1, "Wait, actual space?!", "400 km up! I can see \nyour house from here 🌍", kDown,
     R::SingleOption(3), kWhatsItLike},
    {4, Bottom, 2, "Prove it 🤨", "look up tonight. the \nblinking dot? that's me 🛰️", kDown,
     R::SingleOption(3), kWhatsItLike},
    {4, Top, 3, "What's it like\nup there?", "lonely. six months, \njust me and Greg 😐", kDown,
     R::Continue(5, 6), "Need some entertainment?", "Sounds boring lol"},
    {4, Top, 5, "Need some\nentertainment?", "desperately. the only \nmovie up here is Gravity", kDown,
     R::Continue(7, 8), "Watch Gravity again", "I post daily vlogs! 🎥"},
    {4, Bottom, 6, "Sounds boring lol", "it IS boring. and now \nso is this chat. over 🫡", kNoScore,
     R::Lose(9)},
    {4, Top, 7, "Watch Gravity again", "I've seen it 41 times. \nsigning off 📡", kNoScore, R::Lose(9)},
    {4, Bottom, 8, "I post daily vlogs! 🎥", "daily?! that's 180 \nvideos for my mission!", kDown,
     R::Continue(9, 10), "Hit subscribe, spaceman 🔔", "Send me a space selfie"},
    {4, Top, 9, "Hit subscribe,\nspaceman 🔔", "subscribed from orbit! \nyour first fan in space 🚀", kNoScore,
     R::Win(9)},
    {4, Bottom, 10, "Send me a space selfie", "sure! uploading now... \nsignal is getting weak 📡", kDown,
     R::SingleOption(11), "Hello? Are you there?"},
    // The signal is gone: nobody answers.
    {4, Top, 11, "Hello? Are you there?", kNoReply, kNoScore, R::Lose(8)},
};
}  // namespace

std::span<const ScriptStep> Level04Rows() {
    return kRows;
}
