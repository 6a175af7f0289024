// What self-voicing says, built from the texts on screen. Emoji are left out (a speech engine
// would read their code points or long official names), and line breaks are spaces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace say {

// "Level 6. Answer correctly. Press Enter to start."
std::string StartScreen(std::string_view levelNumber, std::string_view title, engine::InputKind input);
// "Geography Nerd: How many continents are there?"; her own lines as "You: …".
std::string Bubble(std::string_view sender, std::string_view text);
// "Answer 1: 32. Answer 2: 7." (an empty answer is not offered and not said)
std::string Answers(std::string_view first, std::string_view second);
std::string Typing(std::string_view sender);
// "Level complete. 45 coins. Press R to watch a video for three times the coins, or Enter to continue."
std::string Win(std::string_view coins, bool videoOffered, engine::InputKind input);
std::string Loss(std::string_view title, std::string_view hint, engine::InputKind input);
// "Advertisement, 6 seconds."
std::string Advert(float secondsLeft);
// "Settings. Sound effects, On. … Press Tab to choose one, Enter to change it."
std::string Settings(const std::vector<std::string>& rows, engine::InputKind input);
std::string AdvertCloses(bool skip, engine::InputKind input);
// "Hint, 15 coins: the answer on the right keeps him talking."
std::string Hinted(int price, bool right);
// A hint that found no answer that can still win: it costs nothing.
std::string NoWinningAnswer();

}  // namespace say
