/*
 * Maps between world and screen through a camera, draws world sprites and tests world points
 * against hit areas. WorldToScreen builds the one affine map that both point conversions use, so
 * they stay inverse to each other. Sprites and hit areas share WorldMatrix, which keeps what is
 * drawn and what is hit in line under rotation and scale.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

void Camera::Awake() { EventSystem::Ensure(); }

// Cameras that render to a texture are passed over. The first one tagged MainCamera wins, else the
// first found; null if there is none.
Camera* Camera::Main() {
    Camera* fallback = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->targetTexture) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

Vec2 Camera::ScreenSize() const {
    if (targetTexture) return {float(targetTexture->width), float(targetTexture->height)};
    return Screen::CanvasSize();
}

Affine2 Camera::WorldToScreen() const {
    Vec2 s = ScreenSize();
    // A grown canvas widens or heightens the view; the 9:16 view stays whole.
    const float height = targetTexture ? s.y : std::min(s.y, s.x * REFERENCE_HEIGHT / REFERENCE_WIDTH);
    // orthographicSize is half the visible height in world units. With a 9:16 reference, a 900 x
    // 2000 canvas gives a height of min(2000, 1600) = 1600, and size 5 then gives 160 pixels per
    // unit.
    float unit = orthographicSize > 0 ? height / (2 * orthographicSize) : 1;
    Vec2 c = gameObject()->Position().xy();
    // The offsets put the camera's position at the centre of the screen.
    return Affine2{unit, 0, 0, unit, s.x / 2 - c.x * unit, s.y / 2 - c.y * unit};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec2 p = WorldToScreen().Apply(w.xy());
    return {p.x, p.y, w.z - gameObject()->Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec2 p = WorldToScreen().Inverse().Apply(s.xy());
    // z is a distance from the camera, as WorldToScreenPoint returns it, so a round trip restores
    // the world z.
    return {p.x, p.y, gameObject()->Position().z + s.z};
}

namespace {
// World transform of an object: position, z rotation and lossy scale.
Affine2 WorldMatrix(const GameObject* go) {
    float rot = 0;
    // Rotation is stored per object, so the world angle is the sum up the parent chain.
    for (const GameObject* g = go; g; g = g->Parent()) rot += g->localRotation;
    return Affine2::TRS(go->Position().xy(), rot, go->LossyScale().xy());
}
}  // namespace

void SpriteRenderer::DrawWorld(Painter& p) {
    Affine2 saved = p.Transform();
    // The object's matrix applies first, then the transform already set on the painter, which is
    // restored at the end for the next drawing.
    p.SetTransform(saved * WorldMatrix(gameObject()));
    Rect r{-size.x / 2, -size.y / 2, size.x, size.y};
    if (!sprite.empty()) {
        // A flip starts at 1 and runs with extent -1, so the image is read backwards along that
        // axis.
        Rect uv{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f, flipX ? -1.f : 1.f, flipY ? -1.f : 1.f};
        p.Image(sprite, r, color, uv);
    } else if (shape == Shape::Circle) p.FillEllipse(r, color);
    else p.FillRect(r, color);
    p.SetTransform(saved);
}

// Hit areas take their order from the sprite on the same object, so hits follow the drawing order.
static int OrderOf(const Component* c) {
    if (auto* sr = c->GetComponent<SpriteRenderer>()) return sr->sortingOrder;
    return 0;
}

bool CircleHitArea::HitTestWorld(Vec2 w) {
    // Testing in local space lets the area follow the object: at scale 2, a radius of 1 reaches 2
    // world units. offset is in local units too.
    Vec2 local = WorldMatrix(gameObject()).Inverse().Apply(w) - offset;
    return local.x * local.x + local.y * local.y <= radius * radius;
}
int CircleHitArea::HitOrder() const { return OrderOf(this); }

bool BoxHitArea::HitTestWorld(Vec2 w) {
    Vec2 local = WorldMatrix(gameObject()).Inverse().Apply(w) - offset;
    // Half sizes on each side of the centre; the edges count as hits.
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}
int BoxHitArea::HitOrder() const { return OrderOf(this); }

}  // namespace engine
