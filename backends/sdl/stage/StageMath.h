// Small vector and rotation helpers the stage needs beyond platform/Math.h.
#pragma once

#include <algorithm>

#include "platform/Math.h"

namespace stage {

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline engine::Vec3 lerp(const engine::Vec3& a, const engine::Vec3& b, float t) {
    return a + (b - a) * t;
}
// The edges must differ but may descend: smoothstep(10, 0, 2.5) has t = 0.75 and returns 0.84375.
inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Normalised linear blend along the shorter arc: exact at 0 and 1, smooth enough between.
inline engine::Quat nlerp(const engine::Quat& a, const engine::Quat& b, float t) {
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a negative dot product flips b to take the shorter way; t
    // = 1 then gives -b.
    const float s = d < 0 ? -t : t;
    const float k = 1 - t;
    engine::Quat q{k * a.x + s * b.x, k * a.y + s * b.y, k * a.z + s * b.z, k * a.w + s * b.w};
    // For unit inputs and t from 0 to 1 the squared length is at least 0.5, so n cannot be zero.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The rotation taking the unit axes x, y, z onto three orthonormal vectors.
inline engine::Quat fromAxes(const engine::Vec3& x, const engine::Vec3& y, const engine::Vec3& z) {
    const float trace = x.x + y.y + z.z;
    engine::Quat q;
    // Each branch takes its root from a component of size 0.5 or more, which keeps the divisor
    // away from zero. A half turn about x has trace -1, so the next branch gets s = 4 and q = (1,
    // 0, 0, 0).
    if (trace > 0) {
        const float s = 0.5f / std::sqrt(trace + 1);
        q = {(y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25f / s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = 2 * std::sqrt(1 + x.x - y.y - z.z);
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = 2 * std::sqrt(1 + y.y - x.x - z.z);
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = 2 * std::sqrt(1 + z.z - x.x - y.y);
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q;
}

inline engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    const auto channel = [t](unsigned char x, unsigned char y) {
        // Rounds to nearest, so 0 and 255 at t = 0.5 give 128; t must stay within 0 to 1 for the
        // result to fit a byte.
        return static_cast<unsigned char>(std::lround(lerp(x, y, t)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace stage
