/*
 * Plane-geometry helpers built largely on the cross product, whose sign tells a left turn from a
 * right one. Triangulate uses SignedArea2 to bring its points into counter-clockwise order first,
 * because its corner test and InTriangle both expect that winding. Nothing is kept between calls.
 */
#include "engine/physics/Shapes2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::shapes2d {

Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float WorldRotation(const GameObject* go) {
    float r = 0;
    for (; go; go = go->Parent()) r += go->localRotation;
    return r;
}

// The modulo closes the loop, so the first point need not be repeated. A counter-clockwise unit
// square gives 2, an empty list 0.
float SignedArea2(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) a += Cross(pts[i], pts[(i + 1) % pts.size()]);
    return a;
}

// Distance is measured from the last point kept, not the last one read: with weld 1, x values 0,
// 0.6, 1.2 keep 0 and 1.2.
std::vector<Vec2> Weld(const std::vector<Vec2>& pts, float weld, bool loop) {
    std::vector<Vec2> out;
    for (Vec2 p : pts)
        if (out.empty() || Vec2::Distance(out.back(), p) >= weld) out.push_back(p);
    if (loop)
        while (out.size() > 1 && Vec2::Distance(out.back(), out.front()) < weld) out.pop_back();
    return out;
}

// Requires all turns to go the same way. Nearly straight corners are skipped, and points all on
// one line give false because no turn was seen.
bool IsConvex(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]);
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
static bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> pts) {
    std::vector<std::array<Vec2, 3>> out;
    if (pts.size() < 3) return out;
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3 && guard < pts.size() * pts.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
            Vec2 a = pts[ip], b = pts[ic], c = pts[in];
            float turn = Cross(b - a, c - b);
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k : idx) {
                if (k == ip || k == ic || k == in) continue;
                if (InTriangle(pts[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            if (turn > 1e-9f) out.push_back({a, b, c});
            // Erasing shifts the indices, so the scan restarts. For a counter-clockwise unit
            // square the first ear is corners 3, 0, 1, leaving 1, 2, 3 for the final triangle.
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (idx.size() == 3) {
        Vec2 a = pts[idx[0]], b = pts[idx[1]], c = pts[idx[2]];
        if (Cross(b - a, c - b) > 1e-9f) out.push_back({a, b, c});
    }
    return out;
}

}  // namespace engine::shapes2d
