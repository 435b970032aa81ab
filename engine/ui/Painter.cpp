/*
 * Turns rects, ellipses, arcs, lines and pictures into triangles. Each shape works out its points
 * in local space, passes them through the current transform and hands vertices to Geometry, with
 * an empty texture for plain colour; text goes to TextRun instead. Curved shapes share Polygon,
 * and pictures share TexturedRect. y runs up and angles grow anticlockwise from +x.
 */
#include "engine/ui/Painter.h"

#include <cmath>

namespace engine {
namespace {
constexpr float PI = 3.14159265358979f;
}

// The corners must go round the quad in order, since it is split into triangles 0-1-2 and 0-2-3.
void Painter::FillQuad(const Vec2 q[4], Color c) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = transform.Apply(q[i]);
    Geometry({{p[0], c, {}}, {p[1], c, {}}, {p[2], c, {}}, {p[0], c, {}}, {p[2], c, {}}, {p[3], c, {}}}, {});
}

void Painter::FillRect(Rect r, Color c, float radius) {
    // A larger radius would make the corner circles overlap: 50 on a 100x40 rect becomes 20.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    if (radius <= 0.5f) {
        Vec2 q[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
        FillQuad(q, c);
        return;
    }
    // Rounded: outline with quarter circles, filled as a fan from the centre.
    std::vector<Vec2> pts;
    const int seg = 8;
    // The centres follow the angle: top right for 0 to 90 degrees, then top left, bottom left and
    // bottom right. Another order would make the outline cross itself.
    Vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                       {r.x + radius, r.y + r.h - radius},
                       {r.x + radius, r.y + radius},
                       {r.x + r.w - radius, r.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= seg; ++i) {
            float a = (float(k) * 90.f + float(i) * 90.f / seg) * PI / 180.f;
            pts.push_back({centres[k].x + std::cos(a) * radius, centres[k].y + std::sin(a) * radius});
        }
    Polygon(pts, c);
}

void Painter::FillEllipse(Rect b, Color c, int segments) {
    std::vector<Vec2> pts;
    Vec2 ctr{b.x + b.w / 2, b.y + b.h / 2};
    for (int i = 0; i < segments; ++i) {
        float a = float(i) * 2 * PI / float(segments);
        pts.push_back({ctr.x + std::cos(a) * b.w / 2, ctr.y + std::sin(a) * b.h / 2});
    }
    Polygon(pts, c);
}

void Painter::FillCircle(Vec2 ctr, float radius, Color c, int segments) {
    FillEllipse({ctr.x - radius, ctr.y - radius, radius * 2, radius * 2}, c, segments);
}

void Painter::FillArc(Vec2 ctr, float radius, float start, float sweep, Color c) {
    if (std::fabs(sweep) < 1e-3f) return;
    // About one segment per 6 degrees and at least two: a full turn gets 60, a sweep of 10 gets 2.
    int seg = std::max(2, int(std::fabs(sweep) / 6.f));
    // The centre comes first because Polygon fans from pts[0]; this also keeps slices over 180
    // degrees right.
    std::vector<Vec2> pts{ctr};
    for (int i = 0; i <= seg; ++i) {
        float a = (start + sweep * float(i) / float(seg)) * PI / 180.f;
        pts.push_back({ctr.x + std::cos(a) * radius, ctr.y + std::sin(a) * radius});
    }
    Polygon(pts, c);
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0) return;
    // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 2 it is (0,
    // 1). The length test above keeps this from dividing by zero.
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Vec2 q[4] = {a - n, a + n, b + n, b - n};
    FillQuad(q, c);
}

void Painter::StrokeRect(Rect r, float w, Color c) {
    FillRect({r.x, r.y, r.w, w}, c);
    FillRect({r.x, r.y + r.h - w, r.w, w}, c);
    FillRect({r.x, r.y, w, r.h}, c);
    FillRect({r.x + r.w - w, r.y, w, r.h}, c);
}

// Fans triangles out from the first point, so the whole outline must be visible from it, as in a
// convex shape. 36 points make 34 triangles, or 102 vertices.
void Painter::Polygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() < 3) return;
    std::vector<PaintVertex> v;
    v.reserve((pts.size() - 2) * 3);
    Vec2 p0 = transform.Apply(pts[0]);
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        v.push_back({p0, c, {}});
        v.push_back({transform.Apply(pts[i]), c, {}});
        v.push_back({transform.Apply(pts[i + 1]), c, {}});
    }
    Geometry(v, {});
}

void Painter::TexturedRect(const PaintTexture& tex, Rect r, Color tint, Rect uv) {
    // uv y runs down in textures; r runs up.
    Vec2 p[4] = {transform.Apply({r.x, r.y}), transform.Apply({r.x, r.y + r.h}), transform.Apply({r.x + r.w, r.y + r.h}),
                 transform.Apply({r.x + r.w, r.y})};
    Vec2 t[4] = {{uv.x, uv.y + uv.h}, {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}};
    Geometry({{p[0], tint, t[0]}, {p[1], tint, t[1]}, {p[2], tint, t[2]}, {p[0], tint, t[0]}, {p[2], tint, t[2]}, {p[3], tint, t[3]}},
             tex);
}

void Painter::Image(const std::string& path, Rect r, Color tint, Rect uv) { TexturedRect({path, nullptr}, r, tint, uv); }
// The render texture is passed on as a plain pointer, with no ownership taken.
void Painter::Texture(const RenderTexture& rt, Rect r, Color tint, Rect uv) { TexturedRect({"", &rt}, r, tint, uv); }
void Painter::Picture(std::shared_ptr<const RuntimeImage> picture, Rect r, Color tint) {
    if (!picture) return;
    TexturedRect({"", nullptr, std::move(picture)}, r, tint, {0, 0, 1, 1});
}

void Painter::Text(std::string_view utf8, Vec2 topLeft, float size, Color c, bool bold) {
    // Glyphs get no vertices here, so position, size and angle are transformed one by one; size
    // takes a single scale for both axes.
    TextRun(utf8, transform.Apply(topLeft), size * transform.UniformScale(), bold, c, transform.AngleDegrees());
}

}  // namespace engine
