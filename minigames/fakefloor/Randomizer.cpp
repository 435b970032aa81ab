/*
 * Picks one level picture at random when the scene starts and marks the tiles it names as safe.
 * Each pixel is compared with every path colour; its row gives the depth on the matching path.
 */
#include "minigames/fakefloor/Randomizer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void Randomizer::Start() {
    if (sprites.empty()) return;
    RandomizeBreakable(engine::Random::Range(0, int(sprites.size())));
}

void Randomizer::RandomizeBreakable(int spriteIndex) {
    engine::Log::Info("Sprite Index: " + std::to_string(spriteIndex));
    if (spriteIndex < 0 || size_t(spriteIndex) >= sprites.size()) {
        engine::Log::Error("[FakeFloor] no level " + std::to_string(spriteIndex));
        return;
    }
    const LevelImage& image = sprites[size_t(spriteIndex)];
    // At does no bounds check, so a pixel list shorter than width times height is refused here.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < size_t(image.width) * size_t(image.height)) {
        engine::Log::Error("[FakeFloor] level " + std::to_string(spriteIndex) + " has no pixels");
        return;
    }
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y) {
            const engine::Color c = image.At(x, y);
            for (auto& entry : tiles) {
                const float dr = entry.color.r - c.r, dg = entry.color.g - c.g, db = entry.color.b - c.b, da = entry.color.a - c.a;
                // A distance in RGBA: a red of 0.95 is 0.05 from pure red and matches, while black
                // is 1 away and matches no path.
                if (std::sqrt(dr * dr + dg * dg + db * db + da * da) >= COLOR_DISTANCE) continue;
                TilePathWorld* path = entry.path.Get();
                Tile* tile = path && size_t(y) < path->buttons.size() ? path->buttons[size_t(y)].Get() : nullptr;
                if (!tile) {
                    engine::Log::Error("Tile não encontrado");
                    break;
                }
                // The flag is only cleared, never set, so the result relies on tiles starting out
                // breakable.
                tile->isBreakable = false;
            }
        }
}
