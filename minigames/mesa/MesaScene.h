#pragma once
#include <array>

#include "engine/core/Math.h"

// The layout of the table, in scene units.
struct MesaLayout {
    static constexpr engine::Vec3 CAMERA{0, -0.5f, -10};
    static constexpr float CAMERA_SIZE = 5;
    static constexpr float LEFT = -2.5f, RIGHT = 2.5f, BOTTOM = -4.6f, TOP = 1.6f;
    static constexpr float WALL = 0.3f;
    static constexpr float BALL_RADIUS = 0.25f;
    static constexpr float HOLE_RADIUS = 0.32f;
    static constexpr std::array<engine::Vec3, 4> HOLES{{{-1.7f, 0.8f, 0}, {1.7f, 0.8f, 0}, {-1.7f, -3.8f, 0}, {1.7f, -3.8f, 0}}};
    static constexpr std::array<engine::Vec3, 4> SPAWNS{{{-1.0f, -1.5f, 0}, {1.0f, -1.5f, 0}, {0, -0.3f, 0}, {0, -2.7f, 0}}};
    static constexpr int DRAW_LAYER = 8;
};

// The "Mesa" scene: the table with its walls and holes, two balls at two of the spawn
// points, the round manager, the header and one icon per ball. Drawn through its own camera
// into a full-screen image above the quiz it is loaded over. The phone's tilt (arrow keys in
// the window) rolls the balls whatever the turn.
void BuildMesaScene();
