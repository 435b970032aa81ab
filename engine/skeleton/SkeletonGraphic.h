#pragma once
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Paints the SkeletonAnimation on its object inside a canvas: the rig's view (`viewHeight` rig
// units tall, centred on `viewCentre`) fits the object's rect height, centred in the rect. So a
// small widget avatar scales with its layout like any other UI element.
class SkeletonGraphic : public Graphic {
public:
    float viewHeight = 350;
    Vec2 viewCentre{0, 165};

    SkeletonAnimation* Skeleton() const { return GetComponent<SkeletonAnimation>(); }
    void Paint(Painter& painter, float alpha) override;
    bool RaycastHit(Vec2) override { return false; }
};

}  // namespace engine
