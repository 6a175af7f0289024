// A real window, under Xvfb (xvfb-run -a); skipped where there is no display.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "TestScene.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class RealWindowTest : public WindowTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
        // The display's client libraries, loaded and unloaded by SDL, keep a few blocks that
        // the leak checker cannot even name; they are not ours.
        __lsan_disable();
#endif
        WindowTest::SetUp();
        window.reset();
        window = Window::Open({540, 960, false, assetsDir}, engine.log());
        ASSERT_TRUE(window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

TEST_F(RealWindowTest, DrawsClicksAndSavesItsFrame) {
    window->Draw(engine);
    const auto rects = window->RoleRects(engine);
    ASSERT_EQ(rects.count(engine::Role::Bottom), 1u);
    const PixelRect& r = rects.at(engine::Role::Bottom);
    window->Click(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(window->PumpEvents(engine));
    EXPECT_EQ(scene.bottomPresses, 1);

    const std::string path = assetsDir + "/real.png";
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot(path, error)) << error;
    sdl::SurfacePtr shot(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot);
    EXPECT_GE(shot->w, 540);  // at least: a HiDPI drawable is larger
    EXPECT_FALSE(window->Minimised());
}

}  // namespace
