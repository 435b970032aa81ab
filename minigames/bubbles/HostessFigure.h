#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Painter.h"

// The hostess beside the tutorial: a simple drawn figure dressed in the local side's colour
// (skin "Azul" or "Amarelo").
class HostessFigure : public engine::Component, public engine::IWorldDrawable {
public:
    int sortingOrder = 5;
    void SetSkin(const std::string& skinName) { skin = skinName; }
    const std::string& Skin() const { return skin; }
    void DrawWorld(engine::Painter& p) override;
    int DrawOrder() const override { return sortingOrder; }

private:
    std::string skin = "Azul";
};
