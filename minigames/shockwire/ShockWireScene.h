#pragma once
#include "engine/core/Math.h"

// The layout of the wire, in scene units (the ring's clamps belong to it).
struct ShockWireLayout {
    static constexpr engine::Vec3 START{-2.0f, -3.0f, 0};
    static constexpr engine::Vec3 CAMERA{0, -2.5f, -10};
    static constexpr float CAMERA_SIZE = 5;
    static constexpr float CEILING_BOTTOM = -0.85f;
    static constexpr float LEFT_WALL_RIGHT = -2.675f;
    static constexpr float RING_RADIUS = 0.5f;
    static constexpr float RING_INNER = 0.45f;
    static constexpr int DRAW_LAYER = 8;
};

// The "Minigame_Choque" scene: the wire, its walls and finish line, the ring, the round
// manager and the header. Drawn through its own camera into a full-screen image, so it
// sits above the quiz screens it is loaded over; the ring is grabbed through a handle that
// follows it on that image. Without a match running (started on its own in development)
// the ring moves whatever the turn.
void BuildShockWireScene();
