// Turns world-space triangles into flat-shaded screen triangles, back to front: light, cull,
// clip at the near plane, project, sort. Buffers are kept between frames, so a frame allocates
// nothing once the stage has been drawn.
#pragma once

#include <span>
#include <vector>

#include "backends/sdl/stage/Mesh.h"
#include "backends/sdl/stage/ViewCamera.h"

namespace stage {

struct Lighting {
    engine::Vec3 toLight{0, 1, 0};  // world, unit length
    engine::Vec3 light{1, 1, 1};    // multiplies the base colour where the light falls square on
    engine::Vec3 skyFill{0.4f, 0.4f, 0.4f}, groundFill{0.3f, 0.3f, 0.3f};  // ambient from above, below
    engine::Color fog{};
    float fogStart = 1e6f, fogEnd = 2e6f;  // view distance
};

// Drawn in this order; the sort only orders triangles within a layer. What lies flat on the
// ground can never hide what stands on it.
enum class Layer : std::uint8_t { Floor, Shadow, Standing, kCount };

// A colour under the light for a surface facing `normal`; all three directions in one space.
engine::Color litColor(const Lighting& lighting, engine::Color base, const engine::Vec3& normal,
                       const engine::Vec3& toLight, const engine::Vec3& up);

struct ScreenTriangle {
    engine::Vec2 p[3];
    engine::Color color;
};

class TriangleQueue {
public:
    void begin(const ViewCamera& camera, const Lighting& lighting);
    // What has been added since begin stays, sorted once, through every restart(): for what
    // stands still while the camera does.
    void keep();
    // Back to what keep() kept, for the same camera and light.
    void restart();
    void add(std::span<const engine::Vec3> world, std::span<const MeshTriangle> triangles, Layer layer);
    // All triangles added since begin, layer by layer, far to near within a layer.
    std::span<const ScreenTriangle> sorted();
    // What the last sorted() gave.
    std::span<const ScreenTriangle> sortedView() const { return sorted_; }
    // Where each layer starts in sorted(), and where the last one ends.
    std::size_t layerStart(Layer layer) const { return layerStart_[static_cast<std::size_t>(layer)]; }
    // How many triangles have been added since begin (what was culled is not counted).
    std::size_t count() const { return triangles_.size(); }
    // How many of the layer's first triangles in sorted() were added while count() went from
    // `from` to `to`.
    std::size_t leadingRun(Layer layer, std::size_t from, std::size_t to) const;

private:
    struct Key {
        std::uint8_t layer;
        float depth;
        std::uint32_t index;
    };
    // An object, not a function: the sorts then inline it.
    struct DrawnBefore {
        bool operator()(const Key& a, const Key& b) const;
    };
    void emit(const engine::Vec3 (&view)[3], engine::Color color, float depth, Layer layer);
    engine::Color shade(const MeshTriangle& t, const engine::Vec3& normal, const engine::Vec3& centre) const;

    ViewCamera camera_;
    Lighting lighting_;
    engine::Vec3 toLightView_{}, upView_{};
    std::vector<engine::Vec3> view_;
    std::vector<ScreenTriangle> triangles_, sorted_;
    std::vector<Key> kept_, keys_, order_;  // kept (sorted), added since, both in drawing order
    std::size_t keptTriangles_ = 0;
    std::size_t layerStart_[static_cast<std::size_t>(Layer::kCount) + 1] = {};
};

}  // namespace stage
