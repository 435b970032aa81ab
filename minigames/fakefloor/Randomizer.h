#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "minigames/fakefloor/TilePathWorld.h"

struct TileColor {
    engine::Ref<TilePathWorld> path;
    engine::Color color;
};

// A level: row y (counted from the bottom) names the y-th tile of every path whose colour
// it holds; that tile is safe. Columns matter only through their colours.
struct LevelImage {
    int width = 0;
    int height = 0;
    std::vector<engine::Color> pixels;  // row-major, row 0 at the bottom
    engine::Color At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Draws the board's safe tiles from one of the level images.
class Randomizer : public engine::Component {
public:
    static constexpr float COLOR_DISTANCE = 0.1f;

    std::vector<TileColor> tiles;
    std::vector<LevelImage> sprites;

    void RandomizeBreakable(int spriteIndex);

protected:
    void Start() override;
};
