#pragma once
#include <array>

#include "engine/core/Math.h"

// Where things stand in the throw games, in metres: x right, y up, z away from the player.
// The floor's top is y = 0; the launch point sits on a pad in front of it.
struct ThrowLayout {
    static constexpr engine::Vec3 CAMERA{0, 1.7f, -3.2f};
    static constexpr float CAMERA_PITCH = 6;  // degrees down
    static constexpr float FIELD_OF_VIEW = 60;
    static constexpr float OBJECT_RADIUS = 0.22f;
    static constexpr engine::Vec3 SHOT_POINT{0, OBJECT_RADIUS, 0};
    static constexpr float PAD_NEAR = -1.6f, PAD_FAR = 0.6f;
    static constexpr int DRAW_LAYER = 10;
    // Lift at the aim point, divided by the power: lower than the thrower's default so that a
    // pointer on a target throws about onto it.
    static constexpr float OFFSET_Y = 40;
    static constexpr int MAX_SCORE = 3;

    // Apple targets (left, middle, right): the centres of their boards.
    static constexpr std::array<engine::Vec3, 3> TARGETS{{{-2.2f, 1.3f, 8}, {0, 1.3f, 9}, {2.2f, 1.3f, 8}}};
    static constexpr engine::Vec3 TARGET_SIZE{1.3f, 1.3f, 0.25f};
    // Shuttlecock holes on the floor: centres of their openings.
    static constexpr std::array<engine::Vec3, 3> FLOOR_HOLES{{{-2.0f, 0, 6.5f}, {0, 0, 8.5f}, {2.0f, 0, 6.5f}}};
    static constexpr float FLOOR_HOLE_RADIUS = 0.75f;
    // Racket: holes in a back wall, and the wheel turning in front of it.
    static constexpr float BACK_WALL_Z = 10;
    static constexpr float BACK_WALL_HEIGHT = 3;
    static constexpr std::array<engine::Vec3, 3> WALL_HOLES{{{-2.2f, 1.1f, 10}, {0, 1.9f, 10}, {2.2f, 1.1f, 10}}};
    static constexpr float WALL_HOLE_RADIUS = 0.6f;
    static constexpr engine::Vec3 WHEEL{0, 1.5f, 7};
    static constexpr engine::Vec3 WHEEL_ARM{2.6f, 0.25f, 0.25f};
};

// The three single-player throw games, each loaded over the quiz: the floor and the pad, the
// launch point and its thrower, the game's targets, the game controller, and a header with the
// title, the countdown and the score marks. Drawn by a perspective camera into a full-screen
// image above the quiz.
void BuildMacaScene();     // "Minigame_Maca": three apple targets
void BuildPetecaScene();   // "Minigame_Peteca": three holes in the floor
void BuildRaqueteScene();  // "Minigame_Raquete": three holes in a wall behind a turning wheel
