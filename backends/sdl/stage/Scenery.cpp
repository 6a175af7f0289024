/*
 * Turns a sky into the colours, light and meshes of the garden around the heroine. The sky's
 * feature picks a palette, and its horizon colour becomes the fog. lightOf() stops at the light
 * and the lit grass colour, which is cheap enough to ask for before a backdrop is painted;
 * buildScenery() starts from the same result and adds the geometry. Floor, standing and shadow are
 * separate meshes because the renderer queues them in different layers, and the shadow once per
 * heroine.
 */
#include "backends/sdl/stage/Scenery.h"

#include <cmath>

#include "backends/sdl/stage/MeshBuilder.h"
#include "backends/sdl/stage/StageMath.h"

namespace stage {

using engine::Color;
using engine::Vec3;
using Feature = engine::SkyMaterial::Feature;

namespace {

// The rug's bands are fractions of this, so the rug scales as a whole.
constexpr float kRugRadius = 0.6f;
// The rug's top is the world's floor, y = 0, where the heroines stand; the grass lies lower.
constexpr float kGrass = -0.03f;

// Colours before lighting, apart from `light` itself, whose fog is left for lightOf() to fill in
// from the sky.
struct Palette {
    Color grass, rugEdge, rugSide, rug, rugBand, leaves, leavesAlt, trunk, blossom;
    Lighting light;
};

// clang-format off
Palette palette(Feature feature) {
    // Stars leaves the switch for the return below it, which thereby also gives any other value a
    // palette.
    switch (feature) {
        case Feature::Sun:
            return {.grass = {128, 196, 96, 255}, .rugEdge = {222, 150, 150, 255}, .rugSide = {170, 104, 110, 255},
                    .rug = {250, 240, 222, 255}, .rugBand = {186, 168, 226, 255}, .leaves = {84, 168, 96, 255},
                    .leavesAlt = {112, 186, 92, 255}, .trunk = {128, 90, 64, 255}, .blossom = {255, 170, 196, 255},
                    .light = {.toLight = normalized(Vec3{0.55f, 0.8f, 0.45f}), .light = {0.6f, 0.57f, 0.5f},
                              .skyFill = {0.6f, 0.63f, 0.7f}, .groundFill = {0.52f, 0.48f, 0.44f}}};
        case Feature::SunsetClouds:  // a warm low light from her left
            return {.grass = {126, 160, 88, 255}, .rugEdge = {214, 140, 130, 255}, .rugSide = {160, 96, 90, 255},
                    .rug = {250, 232, 214, 255}, .rugBand = {206, 150, 200, 255}, .leaves = {86, 140, 92, 255},
                    .leavesAlt = {110, 154, 86, 255}, .trunk = {112, 76, 60, 255}, .blossom = {255, 160, 150, 255},
                    .light = {.toLight = normalized(Vec3{-0.7f, 0.4f, 0.35f}), .light = {0.78f, 0.5f, 0.34f},
                              .skyFill = {0.56f, 0.48f, 0.62f}, .groundFill = {0.42f, 0.34f, 0.34f}}};
        case Feature::Stars:  // moonlight, kept warm enough for skin to stay skin
            break;
    }
    return {.grass = {84, 124, 110, 255}, .rugEdge = {170, 140, 190, 255}, .rugSide = {120, 96, 140, 255},
            .rug = {206, 200, 214, 255}, .rugBand = {140, 140, 210, 255}, .leaves = {62, 106, 100, 255},
            .leavesAlt = {74, 118, 104, 255}, .trunk = {96, 76, 70, 255}, .blossom = {210, 170, 230, 255},
            .light = {.toLight = normalized(Vec3{0.35f, 0.8f, 0.5f}), .light = {0.48f, 0.46f, 0.54f},
                      .skyFill = {0.56f, 0.54f, 0.64f}, .groundFill = {0.52f, 0.44f, 0.44f}}};
}
// clang-format on

// A low round rug the heroine stands on, with a band woven in: rings side by side, as piled
// discs would fill the same pixels several times over.
void rug(MeshBuilder& b, const Palette& p) {
    b.color(p.rugSide);
    const MeshBuilder::Ring rim[] = {{{0, kGrass, 0}, kRugRadius, kRugRadius},
                                     {{0, 0, 0}, kRugRadius, kRugRadius}};
    // Only the side wall: the rings below cover the top, and the underside is never built.
    b.loft(rim, 24, MeshBuilder::Cap::Open, MeshBuilder::Cap::Open);
    const Vec3 top{0, 0, 0}, up{0, 1, 0}, back{0, 0, -1};
    // The bands meet at radii 0.516, 0.444 and 0.384. Each starts where its neighbour ends and has
    // the same 24 segments, so their corners coincide and no gap shows.
    constexpr float kEdge = 0.86f, kBandOut = 0.74f, kBandIn = 0.64f;
    b.color(p.rugEdge).annulus(top, up, back, kRugRadius * kEdge, kRugRadius, 24);
    b.color(p.rug).annulus(top, up, back, kRugRadius * kBandOut, kRugRadius * kEdge, 24);
    b.color(p.rugBand).annulus(top, up, back, kRugRadius * kBandIn, kRugRadius * kBandOut, 24);
    b.color(p.rug).ellipse(top, up, back, kRugRadius * kBandIn, kRugRadius * kBandIn, 24);
}

// `at` is the foot of the trunk and `size` scales everything from there. The trunk ends at 0.9 of
// size, inside the crown of either kind, so its top stays hidden.
void tree(MeshBuilder& b, const Palette& p, Vec3 at, float size, bool pine) {
    b.color(p.trunk);
    const MeshBuilder::Ring trunk[] = {{at, 0.09f * size, 0.09f * size},
                                       {at + Vec3{0, 0.9f * size, 0}, 0.06f * size, 0.06f * size}};
    b.loft(trunk, 5, MeshBuilder::Cap::Open, MeshBuilder::Cap::Flat);
    if (pine) {
        for (int tier = 0; tier < 3; ++tier) {
            // Bases at 0.6, 1.15 and 1.7 of size with cones 0.9 high: each tier starts below the
            // tip of the one under it, at 1.5 and 2.05, so the tiers overlap.
            const float base = (0.6f + 0.55f * static_cast<float>(tier)) * size;
            const float r = (0.75f - 0.18f * static_cast<float>(tier)) * size;
            b.color(tier % 2 ? p.leavesAlt : p.leaves);
            // One ring and a tip make a cone; loft() turns the flat base away from the tip.
            const MeshBuilder::Ring cone[] = {{at + Vec3{0, base, 0}, r, r}};
            b.loft(cone, 7, MeshBuilder::Cap::Flat, MeshBuilder::Cap::Pointed, {},
                   at + Vec3{0, base + 0.9f * size, 0});
        }
        return;
    }
    b.color(p.leaves).ellipsoid(at + Vec3{0, 1.35f * size, 0}, Vec3{0.72f, 0.62f, 0.72f} * size, 7, 5);
    b.color(p.leavesAlt)
        .ellipsoid(at + Vec3{0.35f * size, 1.05f * size, 0.2f * size}, Vec3{0.45f, 0.4f, 0.45f} * size, 6, 4);
}

// The body reaches 0.12 of size below `at`, so it is sunk into the ground rather than balanced on
// it.
void bush(MeshBuilder& b, const Palette& p, Vec3 at, float size) {
    b.color(p.leavesAlt).ellipsoid(at + Vec3{0, 0.18f * size, 0}, Vec3{0.42f, 0.3f, 0.34f} * size, 7, 4);
    b.color(p.blossom);
    for (int i = 0; i < 3; ++i) {
        // Angles 1.3, 2.2 and 3.1 all have a positive sine, which puts the blossoms on the +z
        // side, towards the camera. Their centres lie just under the leaves' surface, so they
        // stick out partly.
        const float a = 1.3f + static_cast<float>(i) * 0.9f;
        b.ellipsoid(at + Vec3{0.3f * std::cos(a) * size, 0.36f * size, 0.24f * std::sin(a) * size},
                    Vec3{0.06f, 0.05f, 0.06f} * size, 4, 3);
    }
}

void lamp(MeshBuilder& b, Vec3 at) {
    b.color({60, 56, 70, 255});
    const MeshBuilder::Ring post[] = {{at, 0.04f, 0.04f}, {at + Vec3{0, 1.6f, 0}, 0.03f, 0.03f}};
    b.loft(post, 5);
    // The globe's lowest point, 1.59, is just below the post's top at 1.6, so the two touch.
    b.color({255, 226, 150, 255}).unlit(true).ellipsoid(at + Vec3{0, 1.72f, 0}, {0.11f, 0.13f, 0.11f}, 6, 4);
    // The builder keeps its style, so without this the next lamp's post would glow too.
    b.unlit(false);
}

}  // namespace

SkyLight lightOf(const engine::SkyMaterial& sky) {
    const Palette p = palette(sky.feature);
    SkyLight s;
    s.lighting = p.light;
    // Fading into the horizon colour lets distant things merge with the sky behind them.
    s.lighting.fog = sky.horizon;
    s.lighting.fogStart = 6;
    s.lighting.fogEnd = 40;
    s.grass = litColor(s.lighting, p.grass, {0, 1, 0}, s.lighting.toLight, {0, 1, 0});
    return s;
}

Scenery buildScenery(const engine::SkyMaterial& sky) {
    const Palette p = palette(sky.feature);
    Scenery s;
    // Fills only the SkyLight part of the scenery, so the garden's triangles and the painted grass
    // share one light.
    static_cast<SkyLight&>(s) = lightOf(sky);
    MeshBuilder floorBuilder(s.floor);
    rug(floorBuilder, p);

    MeshBuilder standing(s.standing);
    // Behind her (she faces +z, towards the camera), fanning out to the sides.
    struct Place {
        float x, z, size;
        bool pine;
    };
    // Feet are placed at grass height, below the rug's top. Sizes and distances vary, so the row
    // does not look regular.
    constexpr Place kTrees[] = {
        {-3.6f, -7.5f, 0.9f, false}, {3.0f, -9.0f, 1.1f, true},    {6.5f, -6.5f, 0.8f, false},
        {-7.5f, -10.0f, 1.2f, true}, {0.6f, -14.0f, 1.2f, true},   {-1.6f, -11.0f, 0.8f, false},
        {9.5f, -13.0f, 1.3f, true},  {-11.0f, -5.0f, 1.0f, false}, {12.0f, -4.0f, 1.0f, true}};
    for (const Place& t : kTrees) tree(standing, p, {t.x, kGrass, t.z}, t.size, t.pine);
    constexpr Place kBushes[] = {{-1.8f, -2.0f, 1.0f, false},
                                 {1.9f, -2.4f, 1.2f, false},
                                 {-2.8f, -0.6f, 0.9f, false},
                                 {3.0f, -1.0f, 1.0f, false}};
    for (const Place& t : kBushes) bush(standing, p, {t.x, kGrass, t.z}, t.size);
    // Lamps stand only under the starry sky, one on each side and a little behind her.
    if (sky.feature == Feature::Stars)
        for (const Vec3 at : {Vec3{-1.6f, kGrass, -1.3f}, Vec3{1.7f, kGrass, -1.4f}}) lamp(standing, at);

    MeshBuilder shadow(s.shadow);
    shadow.color({20, 16, 30, 70}).unlit(true);
    // Centred on the origin, as queueStage() moves it to each heroine's placement. It lies 0.002
    // above the rug to keep off its plane, and is wider from side to side (0.3) than in depth
    // (0.22).
    shadow.ellipse({0, 0.002f, 0}, {0, 1, 0}, {0, 0, -1}, 0.3f, 0.22f, 14);
    return s;
}

}  // namespace stage
