#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"

struct SDL_Surface;

namespace mediatest {

// Two avatars of the shipped rig dressed differently, side by side: a male one in a striped
// shirt (mohawk, sunglasses, gold necklace) idling, a female one in yellow (curls, round
// glasses, pearls, straw hat) cheering.
struct AvatarLineup {
    static constexpr int WIDTH = 760, HEIGHT = 420;
    std::unique_ptr<engine::Skeleton> left, right;
    engine::DrawList draw;  // both, in world space (left at x -160, right at x 160, feet at y -180)

    static AvatarLineup Build();
    // Rasterises onto a new canvas (caller frees it).
    SDL_Surface* Render() const;
    // Pixel of a world point on the canvas of Render().
    static void WorldToPixel(float wx, float wy, int& px, int& py);
};

// Wears the body skin plus the given item skins, combined into one new skin.
void Dress(engine::Skeleton& s, const std::string& body, const std::vector<std::string>& items);

}  // namespace mediatest
