/*
 * Draws a chat mixing plain text, a line break and emoji built from several code points, such as
 * flags, skin tones and joined families, and checks that the frame can be saved.
 */
#include <filesystem>

#include "TestScene.h"

namespace {

using engine::Align;

TEST_F(WindowTest, ChatScreenshot) {
    testscene::AddBubble(scene, Align::Left, "Howdy, partner! 🤠 Where are you from?");
    testscene::AddBubble(scene, Align::Right, "Hi! 😊 Paris 🇫🇷");
    testscene::AddBubble(scene, Align::Left, "Paris? Never been further than Amarillo 👍🏽\nTell me more");
    testscene::AddBubble(scene, Align::Right, "👨‍👩‍👧 my family says hi 1️⃣ ❤️");
    engine.ForceUpdateCanvases();
    frame();
    std::string error;
    EXPECT_TRUE(window->SaveScreenshot("/tmp/window_chat.png", error)) << error;
}

}  // namespace
