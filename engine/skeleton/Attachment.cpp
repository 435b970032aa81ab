/*
 * Measures an attachment in its slot's bone space and uses that box to place a run-time picture
 * over shapes it replaces.
 */
#include "engine/skeleton/Attachment.h"

#include <algorithm>
#include <limits>

#include "engine/skeleton/Affine2D.h"

namespace engine {

// Non-polygon shapes contribute their four rotated corners: a 4 by 2 box at the origin turned 90
// degrees gives x -1, y -2, width 2, height 4. For a rotated ellipse the box can be larger than
// the visible outline.
Rect Attachment::Bounds() const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    auto add = [&](Vec2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    for (auto& s : shapes) {
        Affine2D t = Affine2D::FromTrs({s.x, s.y}, s.rotation, {1, 1});
        if (s.kind == ShapeKind::Polygon) {
            for (auto p : s.points) add(t.Apply(p));
        } else {
            const float hw = s.width / 2, hh = s.height / 2;
            for (Vec2 p : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}}) add(t.Apply(p));
        }
    }
    // The limits start inverted and stay so when no point was added.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

Attachment Attachment::WithImage(std::shared_ptr<const RuntimeImage> picture) const {
    Attachment out;
    out.name = name;
    Shape s;
    if (shapes.size() == 1 && shapes[0].kind == ShapeKind::Image) {
        s = shapes[0];
    } else {
        Rect r = Bounds();
        s.x = r.x + r.w / 2;
        s.y = r.y + r.h / 2;
        s.width = r.w;
        s.height = r.h;
    }
    s.kind = ShapeKind::Image;
    // White leaves the picture's own colours alone, while the slot's tint still multiplies in when
    // drawn.
    s.color = Color::White();
    s.points.clear();
    s.image = std::move(picture);
    out.shapes.push_back(std::move(s));
    return out;
}

}  // namespace engine
