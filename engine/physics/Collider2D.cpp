/*
 * Colliders register with the physics world on construction and describe their geometry to it
 * through LocalShapes, in local space with the offset applied but no scale or rotation. Bounds
 * uses the same shapes and applies the object's scale, rotation and position itself.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"

namespace engine {

Collider2D::Collider2D() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Get()) w->Register(this);
}

Collider2D::~Collider2D() {
    if (world) world->Unregister(this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // The search starts at the collider's own object; a body that is no longer alive is passed
    // over and the walk goes on upwards.
    for (const GameObject* g = gameObject(); g; g = g->Parent())
        if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->IsAlive()) return rb;
    return nullptr;
}

int Collider2D::Layer() const { return Physics2D::GetLayer(gameObject()); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return world && world->ColliderOverlapsPoint(this, worldPoint);
}

Rect Collider2D::Bounds() const {
    const GameObject* go = gameObject();
    if (!go) return {};
    std::vector<Shape> local;
    LocalShapes(local);
    Vec3 s = go->LossyScale();
    Vec2 pos = go->Position().xy();
    float rot = shapes2d::WorldRotation(go);
    float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    auto grow = [&](Vec2 p, float r) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    // Scale comes before rotation, so it acts along the object's own axes.
    auto toWorld = [&](Vec2 p) { return pos + shapes2d::Rotate({p.x * s.x, p.y * s.y}, rot); };
    for (auto& sh : local) {
        // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at
        // scale (2, -3) gives 1.5.
        if (sh.kind == Shape::Kind::Circle) grow(toWorld(sh.center), sh.radius * std::max(std::fabs(s.x), std::fabs(s.y)));
        else
            for (Vec2 p : sh.points) grow(toWorld(p), 0);
    }
    // With no points the limits keep their infinite start values, so an empty box at the object's
    // position is returned.
    if (x0 > x1) return {pos.x, pos.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void CircleCollider2D::LocalShapes(std::vector<Shape>& out) const {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    out.push_back(std::move(s));
}

void BoxCollider2D::LocalShapes(std::vector<Shape>& out) const {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    Vec2 h = size * 0.5f;
    // Corners run counter-clockwise from the lower left: size (2, 1) with offset (1, 0) gives (0,
    // -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
    s.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
    out.push_back(std::move(s));
}

void PolygonCollider2D::LocalShapes(std::vector<Shape>& out) const {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    for (Vec2 p : points) s.points.push_back(p + offset);
    out.push_back(std::move(s));
}

void EdgeCollider2D::LocalShapes(std::vector<Shape>& out) const {
    Shape s;
    s.kind = Shape::Kind::Chain;
    // Closing is passed on as a flag; the first point is not repeated at the end.
    s.loop = loop;
    for (Vec2 p : points) s.points.push_back(p + offset);
    out.push_back(std::move(s));
}

}  // namespace engine
