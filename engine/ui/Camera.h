#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Painter.h"

namespace engine {

// Orthographic 2D camera looking down -z at its object's position. Screen space is the
// reference canvas (or the target texture's size when it draws into one).
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor = Color::FromRgb(0x1E2A3A);
    bool clearBackground = true;
    int depth = 0;                       // lower draws first
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n = draw layer n
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled camera without a target texture.
    static Camera* Main();

    Vec2 ScreenSize() const;
    float Aspect() const { Vec2 s = ScreenSize(); return s.y > 0 ? s.x / s.y : 1; }
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Affine2 WorldToScreen() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    void Awake() override;
};

// A sprite (asset image) or a plain shape in world space.
class SpriteRenderer : public Component, public IWorldDrawable {
public:
    enum class Shape { Rectangle, Circle };
    std::string sprite;  // empty: draw `shape` in `color`
    Shape shape = Shape::Rectangle;
    Color color = Color::White();
    Vec2 size{1, 1};  // world units before the object's scale
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    int layer = 0;

    void DrawWorld(Painter& p) override;
    int DrawOrder() const override { return sortingOrder; }
    int DrawLayer() const override { return layer; }
};

// A world object that can be touched through the main camera (tiles, bubbles, the ring).
// Pointer events go to the object that holds it (and bubble up its parents).
class IWorldHitShape {
public:
    virtual ~IWorldHitShape() = default;
    virtual bool HitTestWorld(Vec2 world) = 0;
    // Higher is on top; equal orders: the later object in the hierarchy.
    virtual int HitOrder() const = 0;
};

class CircleHitArea : public Component, public IWorldHitShape {
public:
    float radius = 0.5f;  // world units before the object's scale
    Vec2 offset;
    bool HitTestWorld(Vec2 world) override;
    int HitOrder() const override;
};

class BoxHitArea : public Component, public IWorldHitShape {
public:
    Vec2 size{1, 1};
    Vec2 offset;
    bool HitTestWorld(Vec2 world) override;
    int HitOrder() const override;
};

}  // namespace engine
