#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The board of "S_Minigame_PisoFalso": 5 paths of 5 tiles between two start tiles and one
// finish tile. From a start tile a side may step onto the first tile of any path; from the
// tile at depth y of path p onto depth y + 1 of paths p - 1, p and p + 1; from the last depth
// onto the finish. Both sides share the adjacency.
struct FakeFloorLayout {
    static constexpr int PATHS = 5;
    static constexpr int DEPTH = 5;
    static constexpr float TILE_STEP = 1.4f;
    static constexpr float FIRST_ROW_Y = -3.2f;
    static constexpr engine::Vec3 CAMERA{0, 0.8f, -10};
    static constexpr float CAMERA_SIZE = 6;
    static constexpr int DRAW_LAYER = 9;
    // One colour per path, in path order; level images name paths by these.
    static constexpr engine::Color PATH_COLORS[PATHS] = {
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
    // The shipped levels, small pictures under assets/: image row y from the bottom is depth y
    // from the start line, and a pixel of a path's colour there makes that path's tile safe
    // (where it stands in the row does not matter). Each safe tile leads on to a safe tile of
    // the next depth, so no foot is ever left with nothing to step on.
    static const std::vector<std::string>& LevelImages();
};

// Builds the scene: the board, both feet, the level generator, the round manager with the
// match's turn keeper, the bot, the header countdown and both winner panels.
void BuildFakeFloorScene();
