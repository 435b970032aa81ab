#pragma once
#include <SDL.h>

#include <cstring>

namespace testsupport {
// Colour of one pixel of a loaded PNG (screenshot pixel coordinates, y down).
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    Uint32 px = 0;
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, sizeof px);
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}
}  // namespace testsupport
