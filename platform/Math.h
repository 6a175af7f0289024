// Small vector and rotation types shared by the scene, the UI and the stage.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back unchanged, which avoids dividing by zero. For example, (3, 0, 4) has
// length 5 and gives (0.6, 0, 0.8).
inline Vec3 normalized(const Vec3& v) {
    const float l = v.length();
    return l > 0 ? v * (1.0f / l) : v;
}

// Unit quaternion, x y z w.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    // In a * b the right-hand rotation acts first, so the order of the operands matters.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Negating the vector part gives the inverse only at unit length; nothing here normalizes.
    Quat inverse() const { return {-x, -y, -z, w}; }
    // Gives the same result as q * v * inverse(q) with two cross products, and also relies on unit
    // length.
    Vec3 rotate(const Vec3& v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    // Compares components exactly, so q and -q differ here although they turn a vector the same
    // way.
    friend bool operator==(const Quat&, const Quat&) = default;
};

// Rotation from Euler angles in degrees, applied z, then x, then y.
inline Quat eulerDegrees(float ex, float ey, float ez) {
    // Quaternions take half the angle: 90 degrees times this is about 0.785 radians, which is 45
    // degrees.
    constexpr float kHalfRad = 3.14159265358979f / 360.0f;
    const auto axis = [](float ax, float ay, float az, float half) {
        const float s = std::sin(half);
        return Quat{ax * s, ay * s, az * s, std::cos(half)};
    };
    // The rightmost factor acts first, hence z, x, y. With ey = 90 alone, (0, 0, 1) turns to (1,
    // 0, 0).
    return axis(0, 1, 0, ey * kHalfRad) * axis(1, 0, 0, ex * kHalfRad) * axis(0, 0, 1, ez * kHalfRad);
}

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
