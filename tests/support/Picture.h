#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "tests/support/PixelAt.h"

namespace testsupport {

#ifdef TEST_OUTPUT_DIR
// Where a test writes its pictures: its own build folder.
inline std::string OutputPath(const std::string& file) { return std::string(TEST_OUTPUT_DIR) + "/" + file; }
#endif

inline bool Near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline SDL_Color Rgb(unsigned rgb) { return {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255}; }

// A PNG read back for pixel probes.
class Picture {
public:
    // Empty when `path` is empty or not a readable picture.
    explicit Picture(const std::string& path) : s(path.empty() ? nullptr : IMG_Load(path.c_str())) {}
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    Picture(Picture&& o) noexcept : s(o.s) { o.s = nullptr; }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    explicit operator bool() const { return s != nullptr; }
    int Width() const { return s ? s->w : 0; }
    int Height() const { return s ? s->h : 0; }
    SDL_Color At(int x, int y) const { return PixelAt(s, x, y); }

    // Share (0..1) of the pixels of `area`, sampled every `step`, within `tolerance` of `c`.
    double Share(SDL_Rect area, SDL_Color c, int tolerance = 6, int step = 3) const {
        int hits = 0, total = 0;
        for (int y = area.y; y < area.y + area.h; y += step)
            for (int x = area.x; x < area.x + area.w; x += step) {
                ++total;
                if (Near(At(x, y), c, tolerance)) ++hits;
            }
        return total ? double(hits) / total : 0;
    }
    // Share of the sampled pixels of `area` that differ from `background`: something is drawn.
    double Drawn(SDL_Rect area, SDL_Color background, int tolerance = 6, int step = 3) const {
        return 1 - Share(area, background, tolerance, step);
    }

private:
    SDL_Surface* s;
};

}  // namespace testsupport
