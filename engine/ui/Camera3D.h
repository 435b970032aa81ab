#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quat.h"
#include "engine/ui/Painter.h"

namespace engine {

class Camera3D;

// Something a Camera3D draws: it projects its own shapes through the camera.
class IWorldDrawable3D {
public:
    virtual ~IWorldDrawable3D() = default;
    virtual void DrawWorld3D(Painter& painter, const Camera3D& camera) = 0;
    // The point whose distance orders the drawing (far first); the object's position by default.
    virtual Vec3 DrawCentre() const;
    virtual int DrawLayer() const { return 0; }
};

// A fixed perspective camera at its object's position, turned by `rotation` (looking down
// its +z, y up). Screen space is the reference canvas (or `screenSize`): origin lower left,
// y up. As a world drawable on `drawLayer` it paints every 3D drawable of that layer, far to
// near, into whatever 2D camera draws the layer (a render texture of the screen's size).
class Camera3D : public Component, public IWorldDrawable {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    Quat rotation{};
    Vec2 screenSize{1080, 1920};
    int drawLayer = 0;

    Vec3 PositionWorld() const;
    float FocalLength() const;  // screen units per world unit at depth 1
    // The ray from the near plane through a screen point.
    struct Ray {
        Vec3 origin, direction;
    };
    Ray ScreenPointToRay(Vec2 screen) const;
    // The world point under a screen point at `depth` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenAndDepth) const;
    // Screen point and depth (z) of a world point; depth ≤ 0 is behind the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // On-screen size of a length at a world point (0 behind the camera).
    float ProjectedSize(Vec3 world, float length) const;

    // Helpers for drawables, in screen units (the painter's transform is the identity here).
    void FillSphere(Painter& p, Vec3 centre, float radius, Color c) const;
    void FillBox(Painter& p, Vec3 centre, const Quat& rot, Vec3 size, Color c) const;
    void FillDisc(Painter& p, Vec3 centre, Vec3 normal, float radius, Color c, int segments = 32) const;

    void DrawWorld(Painter& p) override;
    int DrawOrder() const override { return -1000; }
    int DrawLayer() const override { return drawLayer; }
};

}  // namespace engine
