/*
 * Generates the vertices and triangles of a few solid and flat primitives and appends them to the
 * mesh the builder was given. The setters change state that stays in force until set again, so
 * bone, colour and turn must be set before the primitive they are meant for. Each primitive lays
 * out its corners in its own untransformed coordinates and passes them through vertex(), which
 * turns them and makes them relative to the joint. It then hands index triples to triangle() with
 * a rough outward direction, from which the winding is settled. That direction must be in the
 * stored space, turned like the vertices.
 */
#include "backends/sdl/stage/MeshBuilder.h"

#include <cmath>

namespace stage {

using engine::Vec3;

namespace {
// A full turn in radians, the same literal as the default `to` of ellipse(), so a default ellipse
// counts as closed.
constexpr float kTau = 6.2831853f;
}

MeshBuilder& MeshBuilder::onBone(int bone, Vec3 joint) {
    bone_ = bone;
    joint_ = joint;
    return *this;
}

MeshBuilder& MeshBuilder::color(engine::Color c) {
    style_.color = c;
    return *this;
}

MeshBuilder& MeshBuilder::bias(float depthBias) {
    style_.depthBias = depthBias;
    return *this;
}

MeshBuilder& MeshBuilder::unlit(bool on) {
    style_.unlit = on;
    return *this;
}

// A new turn replaces the last one instead of adding to it, and upright() goes back to none. The
// joint given to onBone() is not turned.
MeshBuilder& MeshBuilder::turned(Vec3 pivot, engine::Quat rotation) {
    pivot_ = pivot;
    turn_ = rotation;
    return *this;
}

// Turns first and subtracts the joint second, as both pivot and joint are in model space. Indices
// are 16 bits wide, so a mesh can hold at most 65536 vertices before they wrap.
std::uint16_t MeshBuilder::vertex(Vec3 local) {
    mesh_.positions.push_back(model(local) - joint_);
    mesh_.bones.push_back(static_cast<std::uint8_t>(bone_));
    return static_cast<std::uint16_t>(mesh_.positions.size() - 1);
}

// Compares the triangle's own normal with `outward` and swaps b and c when they disagree. Only the
// sign of the dot product counts, so `outward` needs neither unit length nor precision; at exactly
// zero the given order stays.
void MeshBuilder::triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
    MeshTriangle t = style_;
    t.a = a;
    const Vec3 n = cross(stored(b) - stored(a), stored(c) - stored(a));
    const bool flip = dot(n, outward) < 0;
    t.b = flip ? c : b;
    t.c = flip ? b : c;
    mesh_.triangles.push_back(t);
}

// Rings are stored one after another, `segments` vertices each, and neighbours are joined by two
// triangles per segment. A closed cap needs at least one ring.
void MeshBuilder::loft(std::span<const Ring> rings, int segments, Cap start, Cap end, Vec3 startTip,
                       Vec3 endTip) {
    const auto first = static_cast<std::uint16_t>(mesh_.positions.size());
    const auto n = static_cast<std::uint16_t>(segments);
    std::vector<Vec3> centres;
    for (const Ring& r : rings) {
        // Centres are kept in the same turned, joint-relative space as stored(), so the
        // differences below are true directions.
        centres.push_back(model(r.centre) - joint_);
        for (int j = 0; j < segments; ++j) {
            const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
            vertex(r.centre + Vec3{r.rx * std::cos(a), 0, r.rz * std::sin(a)});
        }
    }
    // The modulo joins the last segment to the first: with 5 segments, j = 5 is vertex 0 of the
    // ring again.
    const auto at = [&](std::size_t ring, int j) {
        return static_cast<std::uint16_t>(first + ring * n + static_cast<std::size_t>(j % segments));
    };
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        // Outward is from the middle of the axis between the two rings to the triangle's centroid,
        // which also holds for tubes that lean or taper.
        const Vec3 axis = (centres[i] + centres[i + 1]) * 0.5f;
        for (int j = 0; j < segments; ++j) {
            const std::uint16_t p00 = at(i, j), p01 = at(i, j + 1), p10 = at(i + 1, j),
                                p11 = at(i + 1, j + 1);
            triangle(p00, p10, p01, (stored(p00) + stored(p10) + stored(p01)) * (1 / 3.0f) - axis);
            triangle(p01, p10, p11, (stored(p01) + stored(p10) + stored(p11)) * (1 / 3.0f) - axis);
        }
    }
    // A flat cap faces away from the rest of the tube; a pointed one towards its tip.
    const auto cap = [&](Cap kind, std::size_t ring, Vec3 inside, Vec3 tip) {
        if (kind == Cap::Open) return;
        const std::uint16_t centre = vertex(kind == Cap::Pointed ? tip : rings[ring].centre);
        const Vec3 outward = kind == Cap::Pointed ? stored(centre) - centres[ring] : centres[ring] - inside;
        for (int j = 0; j < segments; ++j) triangle(centre, at(ring, j), at(ring, j + 1), outward);
    };
    const std::size_t last = rings.size() - 1;
    // A point on the tube's side of a cap, for a flat cap to face away from. With a single ring
    // there is no neighbour, so the other end's tip serves: a cone's base faces away from its
    // point. The neighbour index is not used then, which matters because last - 1 wraps around at
    // last = 0.
    const auto inside = [&](std::size_t neighbour, Cap otherEnd, Vec3 otherTip) {
        return rings.size() > 1 ? centres[neighbour]
                                : model(otherEnd == Cap::Pointed ? otherTip : Vec3{}) - joint_;
    };
    cap(start, 0, inside(1, end, endTip), startTip);
    cap(end, last, inside(last - 1, start, startTip), endTip);
}

// A loft from the bottom pole to the top one. `rings` counts the bands between the poles, so it
// must be at least 2: with 4 the cuts lie at 45, 90 and 135 degrees, and the pointed caps close
// the first and last band.
void MeshBuilder::ellipsoid(Vec3 centre, Vec3 radii, int segments, int rings) {
    std::vector<Ring> cuts;
    for (int i = 1; i < rings; ++i) {
        const float polar = kTau * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        const float s = std::sin(polar);
        cuts.push_back({centre + Vec3{0, -radii.y * std::cos(polar), 0}, radii.x * s, radii.z * s});
    }
    loft(cuts, segments, Cap::Pointed, Cap::Pointed, centre - Vec3{0, radii.y, 0},
         centre + Vec3{0, radii.y, 0});
}

// Each column of vertices divides its own edge angle evenly, so the rim may rise and fall around
// the dome while the rows stay connected. The bottom is left open.
void MeshBuilder::dome(Vec3 centre, Vec3 radii, int segments, int rings,
                       const std::function<float(float)>& edge) {
    const std::uint16_t pole = vertex(centre + Vec3{0, radii.y, 0});
    const auto first = static_cast<std::uint16_t>(pole + 1);
    for (int i = 1; i <= rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const float azimuth = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const float polar = edge(azimuth) * static_cast<float>(i) / static_cast<float>(rings);
            vertex(centre + Vec3{radii.x * std::sin(polar) * std::cos(azimuth), radii.y * std::cos(polar),
                                 radii.z * std::sin(polar) * std::sin(azimuth)});
        }
    // The centre in stored space; directions from it point outward even where the edge reaches
    // below the equator.
    const Vec3 c = model(centre) - joint_;
    const auto at = [&](int ring, int j) {  // ring 0 is the pole
        return ring == 0 ? pole : static_cast<std::uint16_t>(first + (ring - 1) * segments + j % segments);
    };
    const auto outward = [&](std::uint16_t a, std::uint16_t b, std::uint16_t d) {
        return (stored(a) + stored(b) + stored(d)) * (1 / 3.0f) - c;
    };
    // The first row meets in the single pole vertex, so it is a fan; the rows below are pairs of
    // triangles.
    for (int j = 0; j < segments; ++j)
        triangle(pole, at(1, j), at(1, j + 1), outward(pole, at(1, j), at(1, j + 1)));
    for (int i = 1; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const std::uint16_t p00 = at(i, j), p01 = at(i, j + 1), p10 = at(i + 1, j),
                                p11 = at(i + 1, j + 1);
            triangle(p00, p10, p01, outward(p00, p10, p01));
            triangle(p01, p10, p11, outward(p01, p10, p11));
        }
}

void MeshBuilder::box(Vec3 centre, Vec3 half) {
    std::uint16_t v[8];
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is +x, -y, +z.
    // The face table relies on this numbering.
    for (int i = 0; i < 8; ++i)
        v[i] = vertex(centre +
                      Vec3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    const Vec3 c = model(centre) - joint_;
    // Each face as four corners around it.
    constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        // The middle of a face's diagonal is the face's centre, so this points straight out of the
        // box.
        const Vec3 out = (stored(v[f[0]]) + stored(v[f[2]])) * 0.5f - c;
        triangle(v[f[0]], v[f[1]], v[f[2]], out);
        triangle(v[f[0]], v[f[2]], v[f[3]], out);
    }
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    const std::uint16_t i[4] = {vertex(a), vertex(b), vertex(c), vertex(d)};
    // The corners are turned inside vertex(), but a direction passed in is not, so it is turned
    // here, without the pivot.
    const Vec3 out = turn_.rotate(outward);
    triangle(i[0], i[1], i[2], out);
    triangle(i[0], i[2], i[3], out);
}

// A fan around the centre. `up` must not be parallel to `normal`, or their cross product gives no
// axis.
void MeshBuilder::ellipse(Vec3 centre, Vec3 normal, Vec3 up, float rx, float ry, int segments, float from,
                          float to) {
    const Vec3 n = normalized(normal);
    const Vec3 right = normalized(cross(up, n));
    const Vec3 top = cross(n, right);
    const std::uint16_t middle = vertex(centre);
    // A full turn shares its first and last rim vertex; a partial arc needs one more. With 14
    // segments that is 14 points or 15, and the modulo below wraps only in the closed case. The
    // tolerance absorbs rounding in the angles.
    const bool closed = to - from >= kTau - 1e-4f;
    const int points = closed ? segments : segments + 1;
    const auto first = static_cast<std::uint16_t>(middle + 1);
    for (int j = 0; j < points; ++j) {
        const float a = from + (to - from) * static_cast<float>(j) / static_cast<float>(segments);
        vertex(centre + right * (rx * std::cos(a)) + top * (ry * std::sin(a)));
    }
    const Vec3 outward = turn_.rotate(n);
    for (int j = 0; j < segments; ++j)
        triangle(middle, static_cast<std::uint16_t>(first + j),
                 static_cast<std::uint16_t>(first + (j + 1) % points), outward);
}

void MeshBuilder::annulus(Vec3 centre, Vec3 normal, Vec3 up, float inner, float outer, int segments) {
    const Vec3 n = normalized(normal);
    const Vec3 right = normalized(cross(up, n));
    const Vec3 top = cross(n, right);
    // Vertices alternate inner, outer: pair j sits at first + 2j and first + 2j + 1, and the last
    // segment wraps to pair 0.
    const auto first = static_cast<std::uint16_t>(mesh_.positions.size());
    for (int j = 0; j < segments; ++j) {
        const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
        const Vec3 dir = right * std::cos(a) + top * std::sin(a);
        vertex(centre + dir * inner);
        vertex(centre + dir * outer);
    }
    const Vec3 outward = turn_.rotate(n);
    for (int j = 0; j < segments; ++j) {
        const auto in0 = static_cast<std::uint16_t>(first + 2 * j);
        const auto in1 = static_cast<std::uint16_t>(first + 2 * ((j + 1) % segments));
        triangle(in0, static_cast<std::uint16_t>(in0 + 1), static_cast<std::uint16_t>(in1 + 1), outward);
        triangle(in0, static_cast<std::uint16_t>(in1 + 1), in1, outward);
    }
}

// A strip of segments + 1 vertex pairs that does not wrap, even over a full turn.
void MeshBuilder::arc(Vec3 centre, Vec3 normal, Vec3 up, float rx, float ry, float width, int segments,
                      float from, float to) {
    const Vec3 n = normalized(normal);
    const Vec3 right = normalized(cross(up, n));
    const Vec3 top = cross(n, right);
    const auto first = static_cast<std::uint16_t>(mesh_.positions.size());
    for (int j = 0; j <= segments; ++j) {
        const float a = from + (to - from) * static_cast<float>(j) / static_cast<float>(segments);
        // Thinner at the ends, like a brush stroke.
        const float w = width * (0.35f + 0.65f * std::sin(kTau * 0.5f * static_cast<float>(j) / segments));
        const Vec3 dir = right * std::cos(a) + top * std::sin(a);
        const Vec3 rim = centre + right * (rx * std::cos(a)) + top * (ry * std::sin(a));
        vertex(rim + dir * (w * 0.5f));
        vertex(rim - dir * (w * 0.5f));
    }
    const Vec3 outward = turn_.rotate(n);
    for (int j = 0; j < segments; ++j) {
        // o and o + 1 are the outer and inner vertex of this pair, o + 2 and o + 3 those of the
        // next.
        const auto o = static_cast<std::uint16_t>(first + 2 * j);
        triangle(o, static_cast<std::uint16_t>(o + 1), static_cast<std::uint16_t>(o + 2), outward);
        triangle(static_cast<std::uint16_t>(o + 1), static_cast<std::uint16_t>(o + 3),
                 static_cast<std::uint16_t>(o + 2), outward);
    }
}

}  // namespace stage
