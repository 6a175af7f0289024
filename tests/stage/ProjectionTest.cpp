/*
 * Pins the camera's mapping from world points to pixels with cases worked out by hand. Points go
 * through toView, which applies the camera's position and rotation, and then through project,
 * which divides by depth and places the result in the viewport.
 */
#include <gtest/gtest.h>

#include "backends/sdl/stage/ViewCamera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// With the focal length at 100 pixels, the point (1, 1, 2) lies 100 x 1 / 2 = 50 pixels off the
// centre (50, 100) both ways. Rows count downwards, so up is subtracted: (100, 50).
struct ProjectionCase {
    const char* what;
    Vec3 cameraAt;
    engine::Quat rotation;
    Vec3 world;
    Vec2 pixel;
};

// A 90 degree vertical field of view on 100 x 200 pixels puts the focal length at 100 pixels.
const ProjectionCase kCases[] = {
    {"straight ahead lands on the centre", {}, {}, {0, 0, 5}, {50, 100}},
    {"up and right of the axis", {}, {}, {1, 1, 2}, {100, 50}},
    {"left and below", {}, {}, {-0.5f, -2, 4}, {37.5f, 150}},
    {"the camera's own position counts", {2, 1, -1}, {}, {2, 1, 3}, {50, 100}},
    {"turned right, it looks along +x", {}, engine::eulerDegrees(0, 90, 0), {4, 0, 0}, {50, 100}},
    {"turned round, +x is on its left", {}, engine::eulerDegrees(0, 180, 0), {1, 0, -2}, {0, 100}},
    {"tilted down, the floor ahead is in the middle",
     {0, 1, 0},
     engine::eulerDegrees(45, 0, 0),
     {0, 0, 1},
     {50, 100}},
};

TEST(Projection, KnownPointsLandOnKnownPixels) {
    for (const auto& c : kCases) {
        const stage::ViewCamera camera(c.cameraAt, c.rotation, 90, {0, 0, 100, 200});
        const Vec2 p = camera.project(camera.toView(c.world));
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3f) << c.what;
    }
}

TEST(Projection, ViewportOffsetShiftsEveryPixel) {
    const stage::ViewCamera camera({}, {}, 90, {30, 40, 100, 200});
    const Vec2 p = camera.project(camera.toView({1, 1, 2}));
    // The same point lands on (100, 50) without an offset; 30 and 40 are added.
    EXPECT_NEAR(p.x, 130, 1e-3f);
    EXPECT_NEAR(p.y, 90, 1e-3f);
}

TEST(Projection, HorizonRisesAsTheCameraTiltsDown) {
    const stage::ViewCamera level({}, {}, 90, {0, 0, 100, 200});
    EXPECT_NEAR(level.horizonRow(), 100, 1e-3f);
    // The 30 degree turn sideways must not affect the row; only the tilt does.
    const stage::ViewCamera down({}, engine::eulerDegrees(45, 30, 0), 90, {0, 0, 100, 200});
    EXPECT_NEAR(down.horizonRow(), 0, 1e-2f);  // tan 45 x focal 100 above the centre
}

}  // namespace
