#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The unit vector of v; the zero vector when v is at most 1e-5 long.
inline Vec3 Normalized(Vec3 v) {
    float l = v.Length();
    return l > 1e-5f ? v / l : Vec3{};
}

// A rotation in 3D. Axes: x right, y up, z forward (away from a camera with no rotation).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = engine::Normalized(axis);
        float h = degrees * 3.14159265358979f / 360.f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Turns about z, then x, then y (degrees).
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    // First o, then this.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quat Conjugate() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.f;
        return v + t * w + Cross(u, t);
    }
    Vec3 Right() const { return Rotate({1, 0, 0}); }
    Vec3 Up() const { return Rotate({0, 1, 0}); }
    Vec3 Forward() const { return Rotate({0, 0, 1}); }
    // Angle of the rotation in degrees (0..180).
    float AngleDegrees() const {
        float c = std::fabs(w) > 1 ? 1 : std::fabs(w);
        return 2 * std::acos(c) * 180.f / 3.14159265358979f;
    }
};

}  // namespace engine
