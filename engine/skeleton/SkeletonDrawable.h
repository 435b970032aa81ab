#pragma once
#include "engine/core/Component.h"
#include "engine/skeleton/DrawItem.h"
#include "engine/ui/Painter.h"

namespace engine {

// Paints the SkeletonAnimation on its object in world space, seen by the cameras whose mask
// has `layer` (the avatar views draw each side on its own layer).
class SkeletonDrawable : public engine::Component, public engine::IWorldDrawable {
public:
    int layer = 0;
    int sortingOrder = 0;

    void DrawWorld(engine::Painter& painter) override;
    int DrawOrder() const override { return sortingOrder; }
    int DrawLayer() const override { return layer; }

    // Paints a draw list with the painter's current transform as the world space.
    static void PaintDrawList(engine::Painter& painter, const engine::DrawList& items);
};

}  // namespace engine
