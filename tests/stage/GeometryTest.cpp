#include <gtest/gtest.h>

#include "backends/sdl/stage/Heroines.h"
#include "backends/sdl/stage/MeshBuilder.h"
#include "backends/sdl/stage/TriangleQueue.h"

namespace {

using engine::Vec3;

// Every triangle of a closed shape around `centre` must face away from it, or culling eats it.
void expectOutward(const stage::Mesh& mesh, Vec3 centre, const char* what) {
    ASSERT_FALSE(mesh.triangles.empty()) << what;
    for (const auto& t : mesh.triangles) {
        const Vec3 a = mesh.positions[t.a], b = mesh.positions[t.b], c = mesh.positions[t.c];
        const Vec3 n = cross(b - a, c - a);
        EXPECT_GT(dot(n, (a + b + c) * (1 / 3.0f) - centre), 0) << what;
    }
}

TEST(Geometry, ClosedPrimitivesAreWoundOutward) {
    const Vec3 centre{0.3f, 1.2f, -0.4f};
    {
        stage::Mesh m;
        stage::MeshBuilder(m).ellipsoid(centre, {0.2f, 0.5f, 0.3f}, 9, 6);
        expectOutward(m, centre, "ellipsoid");
    }
    {
        stage::Mesh m;
        stage::MeshBuilder(m)
            .turned(centre, engine::eulerDegrees(30, 40, 50))
            .box(centre, {0.1f, 0.2f, 0.3f});
        expectOutward(m, centre, "turned box");
    }
    {
        stage::Mesh m;
        // Rings listed top down, the other way round from the ellipsoid's.
        const stage::MeshBuilder::Ring rings[] = {{centre + Vec3{0, 0.4f, 0}, 0.1f, 0.1f},
                                                  {centre + Vec3{0, -0.4f, 0}, 0.2f, 0.15f}};
        stage::MeshBuilder(m).loft(rings, 7);
        expectOutward(m, centre, "loft");
    }
    {
        stage::Mesh m;
        const stage::MeshBuilder::Ring base[] = {{centre + Vec3{0, -0.2f, 0}, 0.3f, 0.3f}};
        stage::MeshBuilder(m).loft(base, 7, stage::MeshBuilder::Cap::Flat, stage::MeshBuilder::Cap::Pointed,
                                   {}, centre + Vec3{0, 0.4f, 0});
        expectOutward(m, centre, "cone");
    }
}

TEST(Geometry, HeroinesAreLowPolyAndWellFormed) {
    for (int look = 0; look < stage::kHeroineLooks; ++look) {
        const stage::HeroineModel model = stage::buildHeroine(look);
        const auto& mesh = model.mesh;
        EXPECT_GT(mesh.triangles.size(), 300u) << look;
        EXPECT_LT(mesh.triangles.size(), 1800u) << look;  // the stage's frame budget holds ~2000 in all
        ASSERT_EQ(mesh.bones.size(), mesh.positions.size());
        for (const auto& t : mesh.triangles)
            for (auto i : {t.a, t.b, t.c}) ASSERT_LT(i, mesh.positions.size()) << look;
        for (auto bone : mesh.bones) ASSERT_LT(bone, stage::kBoneCount) << look;
    }
}

class QueueTest : public ::testing::Test {
protected:
    // Looking along +z from the origin at 100 x 100 pixels, focal length 50.
    stage::ViewCamera camera{{}, {}, 90, {0, 0, 100, 100}};
    stage::TriangleQueue queue;
    stage::Mesh mesh;

    void SetUp() override { queue.begin(camera, stage::Lighting{}); }
    // A triangle facing the camera (towards -z) with its corners at these points.
    void facing(Vec3 a, Vec3 b, Vec3 c, engine::Color color = {}) {
        stage::MeshBuilder builder(mesh);
        builder.color(color).quad(a, b, c, c, {0, 0, -1});
    }
};

TEST_F(QueueTest, DropsTrianglesFacingAway) {
    stage::MeshBuilder(mesh).quad({-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}, {0, 0, 1});
    queue.add(mesh.positions, mesh.triangles, stage::Layer::Standing);
    EXPECT_TRUE(queue.sorted().empty());
}

TEST_F(QueueTest, ClipsWhatCrossesTheNearPlane) {
    facing({-1, -1, -2}, {1, -1, 4}, {0, 1, 4});
    queue.add(mesh.positions, mesh.triangles, stage::Layer::Standing);
    const auto out = queue.sorted();
    ASSERT_EQ(out.size(), 2u);  // the part in front is a quadrilateral
    // The clipped corner lies where the edge from (-1,-1,-2) to (1,-1,4) meets z = near.
    const float t = (stage::ViewCamera::kNear + 2) / 6;
    const engine::Vec2 cut = camera.project({-1 + 2 * t, -1, stage::ViewCamera::kNear});
    bool found = false;
    for (const auto& tri : out)
        for (const auto& p : tri.p) found |= std::fabs(p.x - cut.x) < 1e-2f && std::fabs(p.y - cut.y) < 1e-2f;
    EXPECT_TRUE(found);
}

TEST_F(QueueTest, SortsFarToNearWithinALayerAndLayersFirst) {
    const engine::Color nearRed{255, 0, 0, 255}, farGreen{0, 255, 0, 255}, groundBlue{0, 0, 255, 255};
    facing({-1, -1, 2}, {1, -1, 2}, {0, 1, 2}, nearRed);
    facing({-1, -1, 8}, {1, -1, 8}, {0, 1, 8}, farGreen);
    queue.add(mesh.positions, mesh.triangles, stage::Layer::Standing);
    stage::Mesh ground;
    stage::MeshBuilder(ground)
        .color(groundBlue)
        .quad({-1, -1, 1}, {1, -1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 0, -1});
    queue.add(ground.positions, ground.triangles, stage::Layer::Floor);
    const auto out = queue.sorted();
    ASSERT_EQ(out.size(), 3u);
    // Unlit colours are shaded by the default light; only the order matters here.
    EXPECT_GT(out[0].color.b, out[0].color.r);
    EXPECT_GT(out[1].color.g, out[1].color.r);
    EXPECT_GT(out[2].color.r, out[2].color.g);
    EXPECT_EQ(queue.layerStart(stage::Layer::Standing), 1u);
}

}  // namespace
