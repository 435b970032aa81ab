/*
 * Decodes picture bytes with SDL_image, converts them to RGBA byte order and copies the rows into
 * a tightly packed buffer for RuntimeImage.
 */
#include "platform/images/RuntimeImageDecoder.h"

#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace platform {

std::shared_ptr<engine::RuntimeImage> RuntimeImageDecoder::Decode(const std::string& bytes, const std::string& name, int maxSide) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::shared_ptr<engine::RuntimeImage> out;
    // Each side is checked on its own; a picture out of range leaves out null but still reaches
    // the free below.
    if (rgba->w > 0 && rgba->h > 0 && rgba->w <= maxSide && rgba->h <= maxSide) {
        const size_t row = size_t(rgba->w) * 4;
        std::vector<uint8_t> pixels(row * size_t(rgba->h));
        SDL_LockSurface(rgba);
        // SDL may pad its rows: a width of 3 needs 12 bytes, but with a pitch of 16 the rows start
        // 16 apart, so one copy of the whole block would shear the picture.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels.data() + row * size_t(y), static_cast<const uint8_t*>(rgba->pixels) + size_t(rgba->pitch) * size_t(y), row);
        SDL_UnlockSurface(rgba);
        out = engine::RuntimeImage::FromRgba(rgba->w, rgba->h, std::move(pixels), name);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
