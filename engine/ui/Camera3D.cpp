/*
 * Turns 3D shapes into flat 2D painter calls, where hiding comes from paint order alone. DrawWorld
 * gathers the active drawables of one layer, sorts them far to near and hands each the camera. The
 * Fill helpers project through WorldToScreenPoint and FocalLength, and skip geometry that reaches
 * the near plane. The camera keeps no projection state, so changes to its fields apply at the next
 * call.
 */
#include "engine/ui/Camera3D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Vec3 IWorldDrawable3D::DrawCentre() const {
    auto* c = dynamic_cast<const Component*>(this);
    return c && c->gameObject() ? c->gameObject()->Position() : Vec3{};
}

Vec3 Camera3D::PositionWorld() const { return gameObject() ? gameObject()->Position() : Vec3{}; }

float Camera3D::FocalLength() const {
    // Degrees times pi / 360 gives half the angle in radians. The clamp keeps the tangent above
    // zero and finite. With 60 degrees and a height of 1920, the result is 960 / tan(30°), about
    // 1663.
    float half = std::clamp(fieldOfView, 1.f, 179.f) * 3.14159265358979f / 360.f;
    return screenSize.y / 2 / std::tan(half);
}

Camera3D::Ray Camera3D::ScreenPointToRay(Vec2 s) const {
    const float f = FocalLength();
    // This point lies at depth 1, so scaling it by nearClip lands exactly on the near plane.
    Vec3 local{(s.x - screenSize.x / 2) / f, (s.y - screenSize.y / 2) / f, 1};
    Vec3 dir = Normalized(rotation.Rotate(local));
    return {PositionWorld() + rotation.Rotate(local * nearClip), dir};
}

Vec3 Camera3D::ScreenToWorldPoint(Vec3 s) const {
    const float f = FocalLength();
    // s.z is depth along the camera's forward axis, not distance along the ray, which makes this
    // the inverse of WorldToScreenPoint.
    Vec3 local{(s.x - screenSize.x / 2) / f * s.z, (s.y - screenSize.y / 2) / f * s.z, s.z};
    return PositionWorld() + rotation.Rotate(local);
}

Vec3 Camera3D::WorldToScreenPoint(Vec3 w) const {
    // The conjugate undoes the rotation only while `rotation` is a unit quaternion.
    Vec3 local = rotation.Conjugate().Rotate(w - PositionWorld());
    // Avoids dividing by a zero or negative depth. The x and y returned here mean nothing, so
    // callers must test z first.
    if (local.z <= 1e-6f) return {0, 0, local.z};
    const float f = FocalLength();
    return {screenSize.x / 2 + local.x * f / local.z, screenSize.y / 2 + local.y * f / local.z, local.z};
}

float Camera3D::ProjectedSize(Vec3 w, float length) const {
    Vec3 s = WorldToScreenPoint(w);
    return s.z > nearClip ? length * FocalLength() / s.z : 0;
}

void Camera3D::FillSphere(Painter& p, Vec3 centre, float radius, Color c) const {
    Vec3 s = WorldToScreenPoint(centre);
    if (s.z <= nearClip) return;
    float r = radius * FocalLength() / s.z;
    p.FillCircle(s.xy(), r, c);
    // A soft highlight so a ball reads as round.
    p.FillCircle(s.xy() + Vec2{-r * 0.3f, r * 0.3f}, r * 0.35f, Color::Lerp(c, Color::White(), 0.45f));
}

void Camera3D::FillBox(Painter& p, Vec3 centre, const Quat& rot, Vec3 size, Color c) const {
    const Vec3 h = size * 0.5f;
    const Vec3 eye = PositionWorld();
    struct Face {
        Vec3 normal;
        std::array<Vec3, 4> corners;
        float depth;
    };
    std::vector<Face> faces;
    const Vec3 axes[3] = {rot.Right(), rot.Up(), rot.Forward()};
    const float ext[3] = {h.x, h.y, h.z};
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.f, 1.f}) {
            Vec3 n = axes[a] * sign;
            Vec3 fc = centre + n * ext[a];
            // Keeps a face only if the eye is on its outer side, so at most three remain, and none
            // when the eye is inside the box.
            if (Dot(n, fc - eye) >= 0) continue;  // faces away
            // The other two axes span the face. The corners below run around its edge, so the
            // polygon doesn't cross itself.
            Vec3 u = axes[(a + 1) % 3] * ext[(a + 1) % 3], v = axes[(a + 2) % 3] * ext[(a + 2) % 3];
            faces.push_back({n, {fc - u - v, fc - u + v, fc + u + v, fc + u - v}, (fc - eye).Length()});
        }
    std::sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth > y.depth; });
    for (auto& f : faces) {
        std::vector<Vec2> pts;
        bool visible = true;
        for (auto& k : f.corners) {
            Vec3 s = WorldToScreenPoint(k);
            // One corner at or before the near plane drops the whole face; nothing is clipped.
            if (s.z <= nearClip) visible = false;
            pts.push_back(s.xy());
        }
        if (!visible) continue;
        // Light from above and in front: tops brightest, sides darker.
        float light = 0.65f + 0.35f * std::max(0.f, Dot(f.normal, Normalized({0.3f, 1, -0.5f})));
        // Light runs from 0.65 to 1: an upright top gets about 0.95, while faces turned from the
        // light stay at 0.65.
        p.Polygon(pts, {c.r * light, c.g * light, c.b * light, c.a});
    }
}

void Camera3D::FillDisc(Painter& p, Vec3 centre, Vec3 normal, float radius, Color c, int segments) const {
    Vec3 n = Normalized(normal);
    // Picks a helper axis that isn't nearly parallel to the normal, since their cross product
    // would shrink towards zero.
    Vec3 u = Normalized(Cross(n, std::fabs(n.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 v = Cross(n, u);
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) {
        float t = float(i) / float(segments) * 6.2831853f;
        Vec3 s = WorldToScreenPoint(centre + (u * std::cos(t) + v * std::sin(t)) * radius);
        if (s.z <= nearClip) return;
        pts.push_back(s.xy());
    }
    p.Polygon(pts, c);  // a projected circle is convex
}

void Camera3D::DrawWorld(Painter& p) {
    struct Item {
        IWorldDrawable3D* d;
        float depth;
    };
    std::vector<Item> items;
    const Vec3 eye = PositionWorld();
    for (IWorldDrawable3D* d : FindObjectsOfType<IWorldDrawable3D>()) {
        auto* comp = dynamic_cast<Component*>(d);
        if (!comp || !comp->IsActiveAndEnabled() || d->DrawLayer() != drawLayer) continue;
        items.push_back({d, (d->DrawCentre() - eye).Length()});
    }
    // Stable, so drawables at equal distance keep the order they were found in.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    Affine2 saved = p.Transform();
    for (auto& it : items) {
        // Reset for each item, because the previous drawable may have changed the transform.
        p.SetTransform(Affine2{});
        it.d->DrawWorld3D(p, *this);
    }
    p.SetTransform(saved);
}

}  // namespace engine
