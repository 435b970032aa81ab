#pragma once
#include <SDL.h>

#include <cstring>

namespace testsupport {
// Colour of one pixel of a loaded PNG (screenshot pixel coordinates, y down); transparent
// black outside the picture.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
    Uint32 px = 0;
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}
}  // namespace testsupport
