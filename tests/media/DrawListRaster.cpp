/*
 * Draws engine draw lists into SDL surfaces in software, pixel by pixel. Draw() combines the view
 * with each item's transform, inverts the result, and walks the pixels of the item's bounding box,
 * mapping each one back into the item's own space to decide whether it is covered and in what
 * colour. Pictures named by asset path are loaded through ImageFor() and stay cached in the raster
 * object until it is destroyed. The free functions create, clear and read the 32-bit surfaces that
 * Draw() works on.
 */
#include "tests/media/DrawListRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"

namespace mediatest {
using engine::Affine2D;
using engine::Color;
using engine::DrawItem;
using engine::ShapeKind;
using engine::Vec2;

namespace {

// Gives the map back from pixels to item space. A determinant near zero means the item is squashed
// to a line or a point; it then returns false and leaves `out` untouched, and Draw() skips the
// item.
bool Inverse(const Affine2D& m, Affine2D& out) {
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-9f) return false;
    const float id = 1.f / det;
    out.a = m.d * id;
    out.b = -m.b * id;
    out.c = -m.c * id;
    out.d = m.a * id;
    // The inverse translation goes through the already inverted matrix. With scale 2 and tx 10,
    // out.a is 0.5 and out.tx is -5, so pixel 10 maps back to 0.
    out.tx = -(out.a * m.tx + out.c * m.ty);
    out.ty = -(out.b * m.tx + out.d * m.ty);
    return true;
}

// Even-odd test: each edge crossed by a ray going from the point towards larger x flips the
// result. The strict y comparison on both ends counts a shared vertex once and skips horizontal
// edges, so the division never meets a zero height.
bool InPolygon(const std::vector<Vec2>& pts, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}

void Blend(Uint32* px, const SDL_PixelFormat* f, Color c) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(*px, f, &r, &g, &b, &a);
    const float k = std::clamp(c.a, 0.f, 1.f);
    // Plain source-over mixing per channel, rounded and not truncated: white at alpha 0.5 over
    // black gives 127.5, stored as 128. The written alpha is 255, so a canvas stays opaque where
    // something was drawn.
    auto mix = [&](Uint8 dst, float src) { return Uint8(std::lround(float(dst) * (1 - k) + std::clamp(src, 0.f, 1.f) * 255.f * k)); };
    *px = SDL_MapRGBA(f, mix(r, c.r), mix(g, c.g), mix(b, c.b), 255);
}

}  // namespace

DrawListRaster::~DrawListRaster() {
    // A failed load is cached as null, which SDL_FreeSurface accepts.
    for (auto& [path, s] : images) SDL_FreeSurface(s);
}

Affine2D DrawListRaster::WorldToPixels(float px, float py, float scale) { return {scale, 0, 0, -scale, px, py}; }

// The returned surface belongs to the cache, so callers must not free it. It is null for an empty
// path or a picture that could not be loaded.
SDL_Surface* DrawListRaster::ImageFor(const DrawItem& item) {
    if (item.imagePath.empty()) return nullptr;
    if (auto it = images.find(item.imagePath); it != images.end()) return it->second;
    SDL_Surface* conv = nullptr;
    if (auto path = engine::Resources::Resolve(item.imagePath)) {
        if (SDL_Surface* raw = IMG_Load(path->string().c_str())) {
            conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    // Failures are stored too, so a missing picture is looked up once and not again for each item
    // that uses it.
    images[item.imagePath] = conv;
    return conv;
}

void DrawListRaster::Draw(SDL_Surface* target, const engine::DrawList& items, const Affine2D& view) {
    SDL_LockSurface(target);
    auto* pixels = static_cast<Uint32*>(target->pixels);
    // Pitch is in bytes and the pixels are indexed as Uint32, so the target must have 32 bits per
    // pixel.
    const int pitch = target->pitch / 4;
    // Items are blended in list order, so a later item covers an earlier one.
    for (const DrawItem& item : items) {
        const Affine2D toPixels = view * item.transform;
        Affine2D toLocal;
        if (!Inverse(toPixels, toLocal)) continue;
        // Bounds in local space, then in pixels.
        float hw = item.width / 2, hh = item.height / 2;
        std::vector<Vec2> corners = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        if (item.kind == ShapeKind::Polygon) corners = item.points;
        // The start values are inverted on purpose and still fit an int. A polygon without points
        // leaves them as they are, x0 ends up above x1, and the pixel loops do not run.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (auto c : corners) {
            Vec2 p = toPixels.Apply(c);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(target->w - 1, int(std::ceil(maxX)));
        const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(target->h - 1, int(std::ceil(maxY)));
        const engine::RuntimeImage* runtime = item.image.get();
        SDL_Surface* asset = (item.kind == ShapeKind::Image && !runtime) ? ImageFor(item) : nullptr;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Samples at the pixel's centre. A `continue` inside the switch below leaves this
                // pixel unpainted and moves on to the next x.
                const Vec2 l = toLocal.Apply({float(x) + 0.5f, float(y) + 0.5f});
                Color c = item.color;
                switch (item.kind) {
                    case ShapeKind::Rect:
                        if (std::fabs(l.x) > hw || std::fabs(l.y) > hh) continue;
                        break;
                    case ShapeKind::Ellipse: {
                        if (hw <= 0 || hh <= 0) continue;
                        const float ex = l.x / hw, ey = l.y / hh;
                        if (ex * ex + ey * ey > 1) continue;
                        break;
                    }
                    case ShapeKind::Polygon:
                        if (item.points.size() < 3 || !InPolygon(item.points, l)) continue;
                        break;
                    case ShapeKind::Image: {
                        if (std::fabs(l.x) > hw || std::fabs(l.y) > hh || hw <= 0 || hh <= 0) continue;
                        // Local y points up while picture rows run downwards, so v is flipped: the
                        // upper edge, l.y == hh, gives v = 0, the first row.
                        const float u = (l.x + hw) / item.width, v = 1 - (l.y + hh) / item.height;  // top row first
                        const Uint8* src = nullptr;
                        if (runtime && runtime->width > 0) {
                            // On the right edge u is exactly 1, which would index one past the
                            // last column: for a width of 2, int(1 * 2) is 2 and is clamped to 1.
                            const int sx = std::min(runtime->width - 1, int(u * float(runtime->width)));
                            const int sy = std::min(runtime->height - 1, int(v * float(runtime->height)));
                            src = &runtime->rgba[(size_t(sy) * size_t(runtime->width) + size_t(sx)) * 4];
                        } else if (asset) {
                            const int sx = std::min(asset->w - 1, int(u * float(asset->w)));
                            const int sy = std::min(asset->h - 1, int(v * float(asset->h)));
                            src = static_cast<const Uint8*>(asset->pixels) + sy * asset->pitch + sx * 4;
                        }
                        // The item's colour tints the picture, alpha included; white with full
                        // alpha leaves it as it is.
                        if (src) c = {c.r * src[0] / 255.f, c.g * src[1] / 255.f, c.b * src[2] / 255.f, c.a * src[3] / 255.f};
                        else c = {1, 0, 1, c.a};  // missing picture: loud magenta
                        break;
                    }
                }
                Blend(&pixels[y * pitch + x], target->format, c);
            }
        }
    }
    SDL_UnlockSurface(target);
}

void Fill(SDL_Surface* target, Color c) {
    SDL_FillRect(target, nullptr,
                 SDL_MapRGBA(target->format, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255));
}

Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_LockSurface(s);
    const Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_UnlockSurface(s);
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}

// Draw() and PixelAt() divide the pitch by 4, so they rely on the 32 bits per pixel chosen here.
SDL_Surface* NewCanvas(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

}  // namespace mediatest
