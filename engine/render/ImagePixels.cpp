/*
 * Decodes an asset picture with SDL_image into float colours, bottom row first, and gives a reason
 * when it cannot.
 */
#include "engine/render/ImagePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Resources.h"

namespace engine {

std::optional<ImagePixels> ImagePixels::Load(const std::string& assetPath, std::string* whyNot) {
    auto fail = [&](const std::string& why) -> std::optional<ImagePixels> {
        if (whyNot) *whyNot = assetPath + ": " + why;
        return std::nullopt;
    };
    auto file = Resources::Resolve(assetPath);
    if (!file) return fail("not an asset");
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (!loaded) return fail(std::string("unreadable (") + IMG_GetError() + ")");
    // Refused before the conversion, so an oversized picture is not copied a second time.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        SDL_FreeSurface(loaded);
        return fail("size out of range");
    }
    // RGBA32 means the byte order R, G, B, A on any machine, which the pixel loop relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail("cannot be converted");
    ImagePixels image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < image.height; ++row) {
        // Rows lie pitch bytes apart, which can be more than width * 4.
        const uint8_t* line = bytes + size_t(row) * size_t(rgba->pitch);
        // In a picture 3 high, row 0 lands at y 2 and row 2 at y 0.
        const int y = image.height - 1 - row;  // the file's first row is the top
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = line + size_t(x) * 4;
            image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
