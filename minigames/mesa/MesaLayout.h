#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The layout of the table, in scene units: the scene data in assets/minigames/mesa/table.json
// (camera, the table's sides and wall thickness, ball and hole sizes, holes, spawn points).
// A member missing or out of range keeps the value below, with a warning; holes need at least
// one point and spawns at least two.
struct MesaLayout {
    static constexpr const char* ASSET = "minigames/mesa/table.json";
    static constexpr int DRAW_LAYER = 8;

    engine::Vec3 camera{0, -0.5f, -10};
    float cameraSize = 5;
    float left = -2.5f, right = 2.5f, bottom = -4.6f, top = 1.6f;
    float wall = 0.3f;
    float ballRadius = 0.25f;
    float holeRadius = 0.32f;
    std::vector<engine::Vec3> holes{{-1.7f, 0.8f, 0}, {1.7f, 0.8f, 0}, {-1.7f, -3.8f, 0}, {1.7f, -3.8f, 0}};
    std::vector<engine::Vec3> spawns{{-1.0f, -1.5f, 0}, {1.0f, -1.5f, 0}, {0, -0.3f, 0}, {0, -2.7f, 0}};

    // The shipped layout, read once.
    static const MesaLayout& Get();
    // A layout from a JSON text; `source` names it in warnings.
    static MesaLayout FromJsonText(const std::string& text, const std::string& source);
};
