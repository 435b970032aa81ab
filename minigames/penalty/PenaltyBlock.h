#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Painter.h"

// Draws its object's box collider as a filled block on a penalty game's layer, with an
// optional label above it: walls, a finish line, a table's felt.
class PenaltyBlockView : public engine::Component, public engine::IWorldDrawable {
public:
    engine::Color color;
    std::string label;
    int layer = 0;
    void DrawWorld(engine::Painter& p) override;
    int DrawLayer() const override { return layer; }
};

// A box collider of `size` at `centre`, drawn as a block of `color` on `layer`.
engine::GameObject* CreatePenaltyBlock(const std::string& name, engine::Vec2 centre, engine::Vec2 size, engine::Color color,
                                       int layer);
