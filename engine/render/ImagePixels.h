#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An image's pixels as colours, row 0 at the bottom (y up, as the screen), for data kept as
// pictures (level maps). Works without a window.
struct ImagePixels {
    static constexpr int MAX_SIDE = 4096;

    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row-major from the bottom row

    Color At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // An asset image (PNG and the other kinds SDL_image reads) by its path under assets/;
    // empty, with the reason, when it is missing, unreadable or larger than MAX_SIDE a side.
    static std::optional<ImagePixels> Load(const std::string& assetPath, std::string* whyNot = nullptr);
};

}  // namespace engine
