#pragma once
#include <map>
#include <string>

#include "engine/skeleton/DrawItem.h"

struct SDL_Surface;

namespace mediatest {

// Software rasteriser of skeleton draw lists into an SDL surface, for headless pictures and
// pixel checks until the real renderer draws rigs. World y points up; `view` maps world to
// pixels (see WorldToPixels).
class DrawListRaster {
public:
    ~DrawListRaster();
    // World point `origin` lands on pixel (px, py); y is flipped.
    static engine::Affine2D WorldToPixels(float px, float py, float scale = 1);
    void Draw(SDL_Surface* target, const engine::DrawList& items, const engine::Affine2D& view);

private:
    SDL_Surface* ImageFor(const engine::DrawItem& item);
    std::map<std::string, SDL_Surface*> images;  // by asset path, converted to ABGR8888
};

// Fills the surface with one colour.
void Fill(SDL_Surface* target, engine::Color color);
// Reads a pixel as a colour (alpha ignored).
engine::Color PixelAt(SDL_Surface* surface, int x, int y);
// A new 32-bit surface; free with SDL_FreeSurface.
SDL_Surface* NewCanvas(int w, int h);

}  // namespace mediatest
