/*
 * Turns world-space meshes into a sorted list of flat-coloured screen triangles. After begin()
 * sets camera and light, add() moves vertices to view space, culls, shades once per triangle and
 * passes the survivors to emit(), which clips, projects and appends a triangle together with a
 * small sort key. sorted() orders the keys rather than the triangles, then copies the triangles
 * out in that order. Still geometry can be added first and fixed with keep(), after which
 * restart() discards only what came later.
 */
#include "backends/sdl/stage/TriangleQueue.h"

#include <algorithm>
#include <iterator>

#include "backends/sdl/stage/StageMath.h"

namespace stage {

using engine::Vec3;

void TriangleQueue::begin(const ViewCamera& camera, const Lighting& lighting) {
    camera_ = camera;
    lighting_ = lighting;
    toLightView_ = camera.directionToView(lighting.toLight);
    upView_ = camera.directionToView({0, 1, 0});
    triangles_.clear();
    keys_.clear();
    kept_.clear();
    keptTriangles_ = 0;
}

bool TriangleQueue::DrawnBefore::operator()(const Key& a, const Key& b) const {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;  // a stable order keeps frames identical
}

void TriangleQueue::keep() {
    kept_.insert(kept_.end(), keys_.begin(), keys_.end());
    std::sort(kept_.begin(), kept_.end(), DrawnBefore{});
    keys_.clear();
    keptTriangles_ = triangles_.size();
}

void TriangleQueue::restart() {
    // Kept keys refer only to indices below keptTriangles_, so cutting the list there leaves them
    // valid.
    triangles_.resize(keptTriangles_);
    keys_.clear();
}

engine::Color litColor(const Lighting& lighting, engine::Color base, const Vec3& normal, const Vec3& toLight,
                       const Vec3& up) {
    // Light wraps a little round the shapes: soft, like painted toys.
    constexpr float kWrap = 0.4f;
    // A surface edge on to the light still gets 0.4 / 1.4, about 0.29 of it; the light reaches
    // zero where the dot product is -0.4.
    const float diffuse = std::max(0.0f, (dot(normal, toLight) + kWrap) / (1 + kWrap));
    const Vec3 fill = lerp(lighting.groundFill, lighting.skyFill, 0.5f + 0.5f * dot(normal, up));
    const Vec3 k = fill + lighting.light * diffuse;
    const auto channel = [](unsigned char c, float gain) {
        return static_cast<unsigned char>(std::min(255.0f, static_cast<float>(c) * gain));
    };
    return {channel(base.r, k.x), channel(base.g, k.y), channel(base.b, k.z), base.a};
}

engine::Color TriangleQueue::shade(const MeshTriangle& t, const Vec3& normal, const Vec3& centre) const {
    const engine::Color c = t.unlit ? t.color : litColor(lighting_, t.color, normal, toLightView_, upView_);
    // Fog goes by distance from the camera, not by view z, so turning the camera does not change
    // it; unlit triangles get it too.
    const float fog = smoothstep(lighting_.fogStart, lighting_.fogEnd, centre.length());
    return fog > 0 ? mix(c, {lighting_.fog.r, lighting_.fog.g, lighting_.fog.b, c.a}, fog) : c;
}

void TriangleQueue::add(std::span<const Vec3> world, std::span<const MeshTriangle> triangles, Layer layer) {
    view_.resize(world.size());
    for (std::size_t i = 0; i < world.size(); ++i) view_[i] = camera_.toView(world[i]);
    for (const MeshTriangle& t : triangles) {
        const Vec3 v[3] = {view_[t.a], view_[t.b], view_[t.c]};
        const Vec3 n = cross(v[1] - v[0], v[2] - v[0]);
        // The camera is the origin of view space, so v[0] is also the line of sight to the
        // triangle.
        if (dot(n, v[0]) >= 0) continue;  // facing away, or edge on
        if (v[0].z < ViewCamera::kNear && v[1].z < ViewCamera::kNear && v[2].z < ViewCamera::kNear) continue;
        const Vec3 centre = (v[0] + v[1] + v[2]) * (1 / 3.0f);
        // A positive depthBias makes the triangle count as nearer, so it is drawn later within its
        // layer.
        emit(v, shade(t, normalized(n), centre), centre.z - t.depthBias, layer);
    }
}

void TriangleQueue::emit(const Vec3 (&view)[3], engine::Color color, float depth, Layer layer) {
    // Clip against the near plane: the polygon keeps its corners in front and gains one where
    // each edge crosses the plane.
    Vec3 poly[4];
    // add() leaves out triangles wholly behind the plane, so count ends at 3, or at 4 when just
    // one corner is cut off.
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Vec3& a = view[i];
        const Vec3& b = view[(i + 1) % 3];
        const bool aIn = a.z >= ViewCamera::kNear, bIn = b.z >= ViewCamera::kNear;
        if (aIn) poly[count++] = a;
        if (aIn != bIn) poly[count++] = lerp(a, b, (ViewCamera::kNear - a.z) / (b.z - a.z));
    }
    engine::Vec2 screen[4];
    for (int i = 0; i < count; ++i) screen[i] = camera_.project(poly[i]);
    // Skip what lies wholly beside the viewport.
    const Viewport& vp = camera_.viewport();
    const auto allOutside = [&](auto outside) {
        for (int i = 0; i < count; ++i)
            if (!outside(screen[i])) return false;
        return true;
    };
    if (allOutside([&](engine::Vec2 p) { return p.x < vp.x; }) ||
        allOutside([&](engine::Vec2 p) { return p.x > vp.x + vp.width; }) ||
        allOutside([&](engine::Vec2 p) { return p.y < vp.y; }) ||
        allOutside([&](engine::Vec2 p) { return p.y > vp.y + vp.height; }))
        return;
    // Four corners become the fan 0-1-2 and 0-2-3, both with the depth of the whole triangle.
    for (int i = 1; i + 1 < count; ++i) {
        keys_.push_back(
            {static_cast<std::uint8_t>(layer), depth, static_cast<std::uint32_t>(triangles_.size())});
        triangles_.push_back({{screen[0], screen[i], screen[i + 1]}, color});
    }
}

std::span<const ScreenTriangle> TriangleQueue::sorted() {
    std::sort(keys_.begin(), keys_.end(), DrawnBefore{});
    order_.clear();  // grows as the others do, so a frame with a few more triangles still fits
    std::merge(kept_.begin(), kept_.end(), keys_.begin(), keys_.end(), std::back_inserter(order_), DrawnBefore{});
    sorted_.clear();
    std::fill(std::begin(layerStart_), std::end(layerStart_), order_.size());
    // Walking backwards leaves each layer's first position; an empty layer then takes the next
    // one's start. With 2 Floor, 0 Shadow and 3 Standing triangles, 0, 5, 2, 5 becomes 0, 2, 2, 5.
    for (std::size_t i = order_.size(); i-- > 0;) layerStart_[order_[i].layer] = i;
    for (std::size_t l = static_cast<std::size_t>(Layer::kCount); l-- > 0;)
        layerStart_[l] = std::min(layerStart_[l], layerStart_[l + 1]);
    for (const Key& k : order_) sorted_.push_back(triangles_[k.index]);
    return sorted_;
}

// Reads order_ and layerStart_ as the last sorted() left them, and stops at the first triangle
// added outside the range.
std::size_t TriangleQueue::leadingRun(Layer layer, std::size_t from, std::size_t to) const {
    const std::size_t start = layerStart(layer), end = layerStart(static_cast<Layer>(int(layer) + 1));
    std::size_t i = start;
    while (i < end && order_[i].index >= from && order_[i].index < to) ++i;
    return i - start;
}

}  // namespace stage
