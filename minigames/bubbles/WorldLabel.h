#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Painter.h"

// A short centred text in world space (a bubble's mark and its "+n"); follows the object's
// position and scale.
class WorldLabel : public engine::Component, public engine::IWorldDrawable {
public:
    std::string text;
    float size = 0.3f;  // world units before the object's scale
    engine::Color color = engine::Color::White();
    bool bold = true;
    bool visible = true;
    int sortingOrder = 20;

    void DrawWorld(engine::Painter& p) override;
    int DrawOrder() const override { return sortingOrder; }
};
