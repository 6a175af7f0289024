// A small scene with what the window draws: a chat with bubbles on both sides (emoji too),
// answer-like buttons, a slider-driven fill, a star toggle, a pulsing reward button and a
// blocker panel; and a fixture that opens an offscreen window on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/Window.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "support/FakeAds.h"

namespace testscene {

constexpr engine::Color kGirl{116, 84, 246, 255}, kBoy{241, 240, 247, 255}, kInk{34, 30, 52, 255};
constexpr engine::Color kAnswer{255, 255, 255, 255}, kPink{255, 92, 148, 255};
// The chat's viewport on the canvas (logical units, y up) and its bubbles' margins.
constexpr float kChatX0 = 38, kChatY0 = 462, kChatX1 = 1042, kChatY1 = 1488;
constexpr float kGirlMargin = 32, kBoyMargin = 140;
// Answer buttons, left and right.
constexpr float kAnswerY0 = 190, kAnswerY1 = 410;

struct Objects {
    engine::GameObject* chat = nullptr;  // the scroll content
    engine::ScrollView* scroll = nullptr;
    engine::GameObject* top = nullptr;  // hides itself when pressed, like an answer
    engine::GameObject* bottom = nullptr;
    engine::GameObject* reward = nullptr;  // pulses
    engine::GameObject* panel = nullptr;   // a blocker with a replay button, hidden
    engine::Slider* meter = nullptr;
    engine::Toggle* star = nullptr;
    int topPresses = 0, bottomPresses = 0, rewardPresses = 0, replayPresses = 0;
};

void Build(engine::Scene& scene, engine::GameObject& root, Objects& out);
void AddBubble(Objects& objects, engine::Align side, const std::string& text);

// Writes the sprites the scene uses into dir.
void WriteSprites(const std::string& dir);

}  // namespace testscene

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Reopens the offscreen window at another size, filling it as a phone's screen or not.
    void open(int width, int height, bool fillScreen = false);
    void frame(std::int64_t micros = 16667);  // steps the game and draws
    // Draws a frame after each of a few changes a player would see, each drawn only where it
    // changed.
    void drawChangesInParts();
    std::uint32_t pixel(int x, int y);        // 0xRRGGBB of the last drawn frame, read from its screenshot
    // The pixel centre of a logical canvas point, at the 540 x 960 default size.
    static int px(float logical) { return static_cast<int>(logical * 0.5f); }
    static int py(float logical) { return static_cast<int>((engine::kCanvasHeight - logical) * 0.5f); }

    std::string assetsDir;
    engine::MemorySettingsStore settings;
    FakeAds ads;
    engine::Engine engine{{&settings, &ads, nullptr, nullptr}, engine::RuntimePlatform::Other, 7};
    testscene::Objects scene;
    std::unique_ptr<Window> window;

private:
    sdl::SurfacePtr shot_;
};
