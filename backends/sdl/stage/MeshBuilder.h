// Builds low-poly meshes out of a few primitives. Every triangle is wound outward, whatever the
// order the primitive generates its corners in, so back-face culling can trust the winding.
#pragma once

#include <functional>
#include <span>

#include "backends/sdl/stage/Mesh.h"

namespace stage {

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    // Later vertices belong to this bone and are stored relative to its joint.
    MeshBuilder& onBone(int bone, engine::Vec3 joint);
    MeshBuilder& color(engine::Color c);
    MeshBuilder& bias(float depthBias);
    MeshBuilder& unlit(bool on);
    // Later primitives are turned by rotation about pivot (model space) before they are stored.
    MeshBuilder& turned(engine::Vec3 pivot, engine::Quat rotation);
    MeshBuilder& upright() { return turned({}, {}); }

    // A cross-section: an ellipse in the horizontal plane.
    struct Ring {
        engine::Vec3 centre;
        float rx, rz;
    };
    enum class Cap { Open, Flat, Pointed };
    // A tube through the rings; a pointed cap meets at `tip` (a pole of a rounded end).
    void loft(std::span<const Ring> rings, int segments, Cap start = Cap::Flat, Cap end = Cap::Flat,
              engine::Vec3 startTip = {}, engine::Vec3 endTip = {});
    void ellipsoid(engine::Vec3 centre, engine::Vec3 radii, int segments, int rings);
    // The top of an ellipsoid down to the polar angle edge(azimuth); azimuth 0 is +x, pi/2 is +z.
    void dome(engine::Vec3 centre, engine::Vec3 radii, int segments, int rings,
              const std::function<float(float azimuth)>& edge);
    void box(engine::Vec3 centre, engine::Vec3 half);
    // Four corners in order around the edge, facing `outward`.
    void quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward);
    // A flat ellipse facing `normal`; `up` gives its vertical axis. The arc from `from` to `to`
    // (radians, 0 to the right, counter-clockwise) makes half discs and the like.
    void ellipse(engine::Vec3 centre, engine::Vec3 normal, engine::Vec3 up, float rx, float ry, int segments,
                 float from = 0, float to = 6.2831853f);
    // A flat ring between two radii, facing `normal`.
    void annulus(engine::Vec3 centre, engine::Vec3 normal, engine::Vec3 up, float inner, float outer,
                 int segments);
    // A curved stroke along the same kind of arc, `width` wide: lashes, brows.
    void arc(engine::Vec3 centre, engine::Vec3 normal, engine::Vec3 up, float rx, float ry, float width,
             int segments, float from, float to);

    std::size_t vertexCount() const { return mesh_.positions.size(); }

private:
    std::uint16_t vertex(engine::Vec3 local);
    engine::Vec3 model(engine::Vec3 local) const { return pivot_ + turn_.rotate(local - pivot_); }
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, engine::Vec3 outward);
    engine::Vec3 stored(std::uint16_t i) const { return mesh_.positions[i]; }

    Mesh& mesh_;
    int bone_ = 0;
    engine::Vec3 joint_{}, pivot_{};
    engine::Quat turn_{};
    MeshTriangle style_;
};

}  // namespace stage
