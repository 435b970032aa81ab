/*
 * Draws the engine's frames through SDL, to a window or an off-screen surface, and feeds SDL's
 * input events into the engine. A frame settles the layout, renders the cameras that have a target
 * texture, then the background, the other cameras and last the UI. Drawing goes through a painter
 * that maps canvas units to pixels and picks the cheapest SDL call for the shape. Textures and
 * fonts are cached in a shared implementation object, which also measures text for layout. Pointer
 * positions go back through the same scale and offsets to canvas units.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/skeleton/RuntimeImage.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
SDL_Color ToSdl(Color c) {
    auto b = [](float f) { return Uint8(std::lround(Clamp01(f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Pixel mapping of one draw pass: canvas units -> target pixels (y flips).
struct PassMapping {
    // With scale 2, offY 10 and a canvas 100 high, y 100 maps to pixel row 10 and y 0 to row 210,
    // since canvas y grows upwards and pixel y downwards.
    float scale = 1, offX = 0, offY = 0, canvasHeight = REFERENCE_HEIGHT;
    SDL_FPoint Map(Vec2 p) const { return {offX + p.x * scale, offY + (canvasHeight - p.y) * scale}; }
};

// Mesa's CPU rasterisers behind OpenGL (no GPU, or a virtual display) draw the same frame at
// several times the cost of SDL's own software renderer.
bool OpenGlOnCpu(SDL_Renderer* ren) {
    SDL_RendererInfo info{};
    // The prefix covers SDL's OpenGL and OpenGL ES drivers; with another driver there is no GL
    // context to ask.
    if (SDL_GetRendererInfo(ren, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so the program need not link against OpenGL. The query needs a
    // current context, here that of the renderer just created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

}  // namespace

struct Renderer::Impl : public ITextMeasurer {
    RendererOptions opt;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* ren = nullptr;
    bool ok = false;
    // Hook id in the engine; shared with the shutdown handler, which may outlive us.
    std::shared_ptr<int> hookId = std::make_shared<int>(0);
    long frame = 0;

    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    struct CachedText {
        SDL_Texture* tex;
        int w, h;
        long lastUsed;
    };
    // Keyed by content, looked up by a view so a hit allocates nothing.
    struct TextKey {
        std::string text;
        int px;
        bool bold;
    };
    struct TextKeyView {
        std::string_view text;
        int px;
        bool bold;
    };
    struct TextLess {
        using is_transparent = void;
        // Makes views into the keys, not copies, so both key types compare alike by text, size and
        // weight.
        static auto Tie(const TextKey& k) { return std::make_tuple(std::string_view(k.text), k.px, k.bold); }
        static auto Tie(const TextKeyView& k) { return std::make_tuple(k.text, k.px, k.bold); }
        bool operator()(const auto& a, const auto& b) const { return Tie(a) < Tie(b); }
    };
    std::map<TextKey, CachedText, TextLess> texts;  // null texture: the run draws nothing
    std::unordered_map<std::string, SDL_Texture*> images;  // null: could not load
    struct CachedTarget {
        SDL_Texture* tex;
        // Weak, so the cache does not keep the owner alive; PruneTargets frees the texture once
        // this has expired.
        std::weak_ptr<const void> owner;
    };
    std::unordered_map<uint64_t, CachedTarget> targets;
    struct CachedPicture {
        SDL_Texture* tex;
        std::weak_ptr<const RuntimeImage> owner;
    };
    std::unordered_map<uint64_t, CachedPicture> pictures;  // run-time images by id
    bool software = false;  // SDL's own rasteriser: headless, or the window's fallback
    FrameStats stats, lastStats;

    // Measuring for layout (canvas units).
    float MeasureWidth(std::string_view s, float size, bool bold) override {
        // Layout measures at one pixel per canvas unit, while TextRun rasterises at size times
        // scale, so the two widths can differ by rounding.
        TTF_Font* f = Font(int(std::lround(size)), bold);
        // Without a font the estimate stands in, even for an empty string; with a font an empty
        // string is 0 wide.
        if (!f || s.empty()) return f ? 0 : EstimateTextMeasurer().MeasureWidth(s, size, bold);
        int w = 0, h = 0;
        std::string str(s);
        if (TTF_SizeUTF8(f, str.c_str(), &w, &h) != 0) return 0;
        return float(w);
    }
    float LineHeight(float size, bool bold) override {
        TTF_Font* f = Font(int(std::lround(size)), bold);
        return f ? float(TTF_FontLineSkip(f)) : size * 1.17f;
    }

    TTF_Font* Font(int px, bool bold) {
        // Sizes beyond the limits share the fonts at the limits, so a request for 2 pixels uses
        // the same entry as one for 4.
        px = std::clamp(px, 4, 400);
        auto key = std::make_pair(px, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont((bold ? opt.boldFontPath : opt.fontPath).c_str(), px);
        // A failure is cached as null and not tried again. The warning needs an empty cache, so a
        // missing font file does not log once per size.
        if (!f && fonts.empty()) Log::Warning(std::string("Font not found: ") + TTF_GetError());
        fonts[key] = f;
        return f;
    }

    SDL_Texture* ImageTexture(const std::string& path) {
        // A null entry counts as found, so a missing picture costs one search and one warning, not
        // one per frame.
        if (auto it = images.find(path); it != images.end()) return it->second;
        SDL_Texture* tex = nullptr;
        if (auto full = Resources::Resolve(path); full && std::filesystem::exists(*full)) {
            if (SDL_Surface* s = IMG_Load(full->string().c_str())) {
                tex = SDL_CreateTextureFromSurface(ren, s);
                SDL_FreeSurface(s);
                if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            }
        }
        if (!tex) Log::Warning("Image not found: " + path);
        images[path] = tex;
        return tex;
    }

    SDL_Texture* TargetTexture(const RenderTexture& rt) {
        // The texture takes the size that the render texture has on first use and keeps it while
        // the id is cached. A failed creation is cached as well.
        if (auto it = targets.find(rt.id); it != targets.end()) return it->second.tex;
        SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, rt.width),
                                           std::max(1, rt.height));
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        targets[rt.id] = {t, rt.Liveness()};
        return t;
    }

    SDL_Texture* PictureTexture(const std::shared_ptr<const RuntimeImage>& img) {
        if (auto it = pictures.find(img->id); it != pictures.end()) return it->second.tex;
        SDL_Texture* t = nullptr;
        // The buffer must hold exactly width * height * 4 bytes, because SDL_UpdateTexture reads
        // that much without knowing the real length. A picture that fails this is cached as null
        // and draws nothing.
        if (img->width > 0 && img->height > 0 && img->rgba.size() == size_t(img->width) * size_t(img->height) * 4) {
            t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
            if (t) {
                SDL_UpdateTexture(t, nullptr, img->rgba.data(), img->width * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
        }
        pictures[img->id] = {t, img};
        return t;
    }

    // A target whose RenderTexture is gone can never be drawn or shown again; nor can a
    // run-time picture nobody holds.
    void PruneTargets() {
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (it->second.owner.expired()) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = pictures.erase(it);
            } else ++it;
        }
        for (auto it = targets.begin(); it != targets.end();) {
            if (it->second.owner.expired()) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = targets.erase(it);
            } else ++it;
        }
    }

    // Has to run while the SDL renderer and SDL_ttf are still up, since textures belong to the one
    // and fonts to the other. The destructor calls it before shutting either down.
    void Clear() {
        for (auto& [k, t] : texts)
            if (t.tex) SDL_DestroyTexture(t.tex);
        texts.clear();
        for (auto& [k, t] : images)
            if (t) SDL_DestroyTexture(t);
        images.clear();
        for (auto& [k, t] : targets)
            if (t.tex) SDL_DestroyTexture(t.tex);
        targets.clear();
        for (auto& [k, t] : pictures)
            if (t.tex) SDL_DestroyTexture(t.tex);
        pictures.clear();
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
    }

    void EvictTexts() {
        // Below 400 entries nothing is dropped. From there on, runs unused for more than two
        // frames go: at frame 10, one last used in frame 8 stays and one from frame 7 is removed.
        // The cache can stay above 400 while that many runs are in use.
        if (texts.size() < 400) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > 2) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else ++it;
        }
    }

    void DrawScene();
    void DrawWorld(Camera* cam, const PassMapping& m);
};

namespace {

// Made for one draw pass, with a fixed mapping and its own scratch buffers. Caches and statistics
// live in the Impl it refers to, so they outlast it.
class SdlPainter : public Painter {
public:
    SdlPainter(Renderer::Impl& r, PassMapping m) : r(r), m(m) {}

    // Resolves the texture, then tries the cheap routes first: a single blit or rectangle fill,
    // then row spans for flat colour on the software renderer, and at last SDL's general triangle
    // call. A route that returns false has drawn nothing, so falling through does not paint twice.
    void Geometry(const std::vector<PaintVertex>& tris, const PaintTexture& texture) override {
        SDL_Texture* tex = nullptr;
        if (texture.renderTexture) tex = r.TargetTexture(*texture.renderTexture);
        else if (texture.runtimeImage) {
            tex = r.PictureTexture(texture.runtimeImage);
            if (!tex) return;
        } else if (!texture.assetPath.empty()) {
            tex = r.ImageTexture(texture.assetPath);
            if (!tex) {
                // Missing picture: a soft placeholder in the tint colour.
                std::vector<PaintVertex> flat = tris;
                for (auto& v : flat) v.color = {v.color.r * 0.8f, v.color.g * 0.8f, v.color.b * 0.85f, v.color.a * 0.6f};
                // Calls itself without a texture, so the second call takes the flat-colour route
                // and cannot come back here.
                Geometry(flat, {});
                return;
            }
        }
        if (tex ? CopyQuad(tris, tex) : FillQuad(tris)) return;
        if (!tex && r.software && FillSpans(tris)) return;
        verts.clear();
        verts.reserve(tris.size());
        for (auto& v : tris) verts.push_back({m.Map(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
        if (tex) {
            // A blit may have left a tint on the texture; geometry carries its own colours.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            if (r.software) SplitIntoTiles();
        }
        SDL_RenderGeometry(r.ren, tex, verts.data(), int(verts.size()), nullptr, 0);
        ++r.stats.drawCalls;
    }

    void TextRun(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color color, float angle) override {
        if (utf8.empty() || color.a <= 0.001f) return;
        // Rasterised at the final pixel size, so glyphs are not stretched: size 20 at scale 1.5
        // asks for a 30 pixel font. Runs under 2 pixels are skipped.
        int px = int(std::lround(size * m.scale));
        if (px < 2) return;
        auto it = r.texts.find(Renderer::Impl::TextKeyView{utf8, px, bold});
        if (it == r.texts.end()) {
            TTF_Font* f = r.Font(px, bold);
            if (!f) return;
            std::string text(utf8);
            SDL_Texture* t = nullptr;
            int w = 0, h = 0;
            // A run that cannot be drawn is remembered too, so it is not tried every frame.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                t = SDL_CreateTextureFromSurface(r.ren, s);
                w = s->w;
                h = s->h;
                SDL_FreeSurface(s);
                if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            ++r.stats.textsRasterised;
            it = r.texts.emplace(Renderer::Impl::TextKey{std::move(text), px, bold}, Renderer::Impl::CachedText{t, w, h, r.frame}).first;
        }
        // Set before the null test, so a run that failed stays remembered while it is still asked
        // for.
        it->second.lastUsed = r.frame;
        if (!it->second.tex) return;
        // The cached glyphs are white, so this tint gives the final colour and one texture serves
        // a run in many colours.
        SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(it->second.tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(it->second.tex, c.a);
        SDL_FPoint p = m.Map(topLeft);
        SDL_FRect dst{p.x, p.y, float(it->second.w), float(it->second.h)};
        // The pivot is the run's top left corner. SDL turns clockwise for a positive angle, hence
        // the minus sign for an angle that counts anticlockwise.
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(r.ren, it->second.tex, nullptr, &dst, -double(angle), &centre, SDL_FLIP_NONE);
        ++r.stats.drawCalls;
    }

    void SetClip(const Rect* rc) override {
        if (!rc) {
            SDL_RenderSetClipRect(r.ren, nullptr);
            return;
        }
        // A canvas rectangle starts at its lower left corner and an SDL one at the upper left, so
        // the corner at y + h is the one to map.
        SDL_FPoint a = m.Map({rc->x, rc->y + rc->h});
        SDL_Rect px{int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(rc->w * m.scale)), int(std::ceil(rc->h * m.scale))};
        SDL_RenderSetClipRect(r.ren, &px);
    }

    Vec2 ImageSize(const std::string& path) override {
        SDL_Texture* t = r.ImageTexture(path);
        int w = 0, h = 0;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {float(w), float(h)};
    }

private:
    // Two triangles over an axis-aligned rectangle in one colour, as FillQuad and TexturedRect
    // emit them: its pixel bounds and which vertex sits on each corner ([right][bottom]).
    bool UprightQuad(const std::vector<PaintVertex>& t, SDL_FRect& bounds, const PaintVertex* (&corner)[2][2]) const {
        // The two triangles must repeat the diagonal's vertices exactly: 3 equals 0 and 4 equals
        // 2. That leaves 0, 1, 2 and 5 as the corners.
        if (t.size() != 6 || !SameVertex(t[0], t[3]) || !SameVertex(t[2], t[4])) return false;
        const PaintVertex* c[4] = {&t[0], &t[1], &t[2], &t[5]};
        SDL_FPoint p[4];
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            if (!SameColor(c[i]->color, c[0]->color)) return false;
            p[i] = m.Map(c[i]->position);
            minX = i ? std::min(minX, p[i].x) : p[i].x;
            maxX = i ? std::max(maxX, p[i].x) : p[i].x;
            minY = i ? std::min(minY, p[i].y) : p[i].y;
            maxY = i ? std::max(maxY, p[i].y) : p[i].y;
        }
        corner[0][0] = corner[0][1] = corner[1][0] = corner[1][1] = nullptr;
        for (int i = 0; i < 4; ++i) {
            bool right = Near(p[i].x, maxX), bottom = Near(p[i].y, maxY);
            // A corner has to touch one side per axis. Touching both means the shape is thinner
            // than about PX_EPS, and touching neither means it is turned, like a square standing
            // on its tip.
            if (right == Near(p[i].x, minX) || bottom == Near(p[i].y, minY)) return false;  // slanted or flat
            // Two vertices on one corner rule out a rectangle. Four without a clash fill the four
            // slots, so callers may use each pointer.
            if (corner[right][bottom]) return false;
            corner[right][bottom] = c[i];
        }
        bounds = {minX, minY, maxX - minX, maxY - minY};
        return true;
    }

    // An upright rectangle in one colour: a rect fill, a plain store where it is opaque.
    bool FillQuad(const std::vector<PaintVertex>& t) {
        SDL_FRect dst;
        const PaintVertex* corner[2][2];
        if (!UprightQuad(t, dst, corner)) return false;
        SDL_Color col = ToSdl(t[0].color);
        // Fully transparent counts as done, so the caller does not go on to slower routes for
        // nothing.
        if (col.a == 0) return true;
        SDL_SetRenderDrawBlendMode(r.ren, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r.ren, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r.ren, &dst);
        SDL_SetRenderDrawBlendMode(r.ren, SDL_BLENDMODE_BLEND);
        ++r.stats.drawCalls;
        return true;
    }

    // Flat-coloured triangles (rounded panels, circles, arcs) as one batch of row spans. SDL's
    // software rasteriser tests every pixel of each triangle's bounding box, which for the thin
    // triangles of a fan over a big panel costs many times its area. Pixel centres decide, on
    // half-open rows and columns, so triangles sharing an edge neither overlap nor leave gaps.
    bool FillSpans(const std::vector<PaintVertex>& t) {
        if (t.size() < 3 || t.size() % 3 != 0) return false;
        for (const PaintVertex& v : t)
            if (!SameColor(v.color, t[0].color)) return false;
        SDL_Color col = ToSdl(t[0].color);
        if (col.a == 0) return true;
        SDL_Rect view{};
        SDL_RenderGetViewport(r.ren, &view);
        // Per row: the extent of its pieces and their summed width. Pieces that do not overlap
        // fill their extent exactly when the sum matches it (any convex or fan-shaped polygon).
        float batchTop = view.h, batchBottom = 0;
        for (const PaintVertex& v : t) {
            SDL_FPoint q = m.Map(v.position);
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) return true;  // nowhere to draw
            batchTop = std::min(batchTop, q.y);
            batchBottom = std::max(batchBottom, q.y);
        }
        const int rowFirst = PixelEdge(batchTop, 0, view.h), rowEnd = PixelEdge(batchBottom, 0, view.h);
        if (rowEnd <= rowFirst) return true;
        rows.assign(size_t(rowEnd - rowFirst), Row{});
        spans.clear();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            SDL_FPoint p[3] = {m.Map(t[i].position), m.Map(t[i + 1].position), m.Map(t[i + 2].position)};
            // Corners top to bottom (ties by x): every edge then runs from its first end.
            auto before = [](SDL_FPoint a, SDL_FPoint b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
            if (before(p[1], p[0])) std::swap(p[0], p[1]);
            if (before(p[2], p[1])) std::swap(p[1], p[2]);
            if (before(p[1], p[0])) std::swap(p[0], p[1]);
            // Rows from y0 up to but not including y1 have their centres at or below the top
            // corner and above the bottom one. This also keeps EdgeX from dividing by zero: with a
            // flat top yc is not less than p[1].y, with a flat bottom it is, so the flat edge is
            // not chosen, and a triangle flat as a whole has no rows.
            int y0 = PixelEdge(p[0].y, rowFirst, rowEnd), y1 = PixelEdge(p[2].y, rowFirst, rowEnd);
            for (int y = y0; y < y1; ++y) {
                const float yc = float(y) + 0.5f;
                // One x lies on the long edge, the other on the short edge that spans this row.
                // For corners (0,0), (0,4), (4,4), row 1 has its centre at 1.5 and gives 1.5 and
                // 0, so the span runs from 0 to 1, one pixel.
                const float xs[2] = {EdgeX(p[0], p[2], yc), yc < p[1].y ? EdgeX(p[0], p[1], yc) : EdgeX(p[1], p[2], yc)};
                // As a left edge 2.5 includes pixel 2, whose centre lies there, while 2.6 starts
                // at pixel 3. As a right edge the same values exclude that pixel, so neighbours
                // meet without overlap.
                int x0 = PixelEdge(std::min(xs[0], xs[1]), 0, view.w), x1 = PixelEdge(std::max(xs[0], xs[1]), 0, view.w);
                if (x1 <= x0) continue;
                Row& row = rows[size_t(y - rowFirst)];
                // A width of 0 marks a row that has no pieces yet, so its x0 and x1 must not enter
                // the minimum and maximum.
                row.x0 = row.width ? std::min(row.x0, x0) : x0;
                row.x1 = row.width ? std::max(row.x1, x1) : x1;
                row.width += x1 - x0;
                spans.push_back({x0, y, x1 - x0, 1});
            }
        }
        bool solid = true;
        // Pieces 2 to 5 and 5 to 9 sum to 7, the same as their extent, so one span replaces them.
        // Pieces 2 to 5 and 7 to 9 sum to 5 against an extent of 7, which reveals the gap.
        for (const Row& row : rows) solid = solid && row.width == row.x1 - row.x0;
        if (solid) {
            spans.clear();
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].width) spans.push_back({rows[i].x0, rowFirst + int(i), rows[i].width, 1});
        } else {
            // A row with a gap (a pie slice past half a turn): merge only the pieces that touch.
            std::sort(spans.begin(), spans.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
            // Compacts in place: out counts the merged spans and does not overtake i, so no unread
            // span is overwritten.
            size_t out = 0;
            for (size_t i = 0; i < spans.size(); ++i) {
                if (out && spans[out - 1].y == spans[i].y && spans[out - 1].x + spans[out - 1].w == spans[i].x) spans[out - 1].w += spans[i].w;
                else spans[out++] = spans[i];
            }
            spans.resize(out);
        }
        if (spans.empty()) return true;
        SDL_SetRenderDrawBlendMode(r.ren, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r.ren, col.r, col.g, col.b, col.a);
        SDL_RenderFillRects(r.ren, spans.data(), int(spans.size()));
        SDL_SetRenderDrawBlendMode(r.ren, SDL_BLENDMODE_BLEND);
        ++r.stats.drawCalls;
        return true;
    }

    // Where the edge from `a` down to `b` crosses the row centre `yc`; both triangles on an
    // edge see it from the same end, so they get the same x.
    static float EdgeX(SDL_FPoint a, SDL_FPoint b, float yc) { return a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y); }
    // The first pixel whose centre lies at or past `v`, kept within [lo, hi].
    static int PixelEdge(float v, int lo, int hi) { return int(std::clamp(std::ceil(v - 0.5f), float(lo), float(hi))); }

    // The same with the picture upright in it (flips allowed): one blit, source rect from the UVs.
    bool CopyQuad(const std::vector<PaintVertex>& t, SDL_Texture* tex) {
        SDL_FRect dst;
        const PaintVertex* corner[2][2];
        if (!UprightQuad(t, dst, corner)) return false;
        // u follows x alone, v follows y alone.
        float u[2] = {corner[0][0]->uv.x, corner[1][0]->uv.x}, v[2] = {corner[0][0]->uv.y, corner[0][1]->uv.y};
        // Checks the corners against that pattern. A picture turned by 90 degrees has u changing
        // along y and fails, as does a UV outside 0..1 that would need wrapping; both are left to
        // the triangle route.
        for (int right = 0; right < 2; ++right)
            for (int bottom = 0; bottom < 2; ++bottom) {
                Vec2 uv = corner[right][bottom]->uv;
                if (uv.x < -UV_EPS || uv.x > 1 + UV_EPS || uv.y < -UV_EPS || uv.y > 1 + UV_EPS) return false;
                if (std::fabs(uv.x - u[right]) > UV_EPS || std::fabs(uv.y - v[bottom]) > UV_EPS) return false;
            }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // UVs become whole texels: 0.25 to 0.75 on a texture 64 wide gives 16 to 48, so x is 16
        // and the width 32.
        int x0 = int(std::lround(std::clamp(std::min(u[0], u[1]), 0.f, 1.f) * float(tw)));
        int x1 = int(std::lround(std::clamp(std::max(u[0], u[1]), 0.f, 1.f) * float(tw)));
        int y0 = int(std::lround(std::clamp(std::min(v[0], v[1]), 0.f, 1.f) * float(th)));
        int y1 = int(std::lround(std::clamp(std::max(v[0], v[1]), 0.f, 1.f) * float(th)));
        // Keeps at least one texel, inside the texture, where the UVs coincide: u 1 and 1 on a
        // width of 64 gives x 63 and width 1.
        SDL_Rect src{std::min(x0, tw - 1), std::min(y0, th - 1), std::max(1, x1 - x0), std::max(1, y1 - y0)};
        // A source rectangle cannot run backwards, so descending UVs turn into a flip.
        int flip = (u[0] > u[1] ? SDL_FLIP_HORIZONTAL : 0) | (v[0] > v[1] ? SDL_FLIP_VERTICAL : 0);
        SDL_Color col = ToSdl(t[0].color);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyExF(r.ren, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        ++r.stats.drawCalls;
        return true;
    }

    // SDL's software rasteriser scales texture coordinates by the triangle's doubled area in
    // 32 bits, so a large triangle over a large texture overflows and samples outside it.
    // Cut every triangle of the batch the same way into a grid no coarser than TILE pixels.
    void SplitIntoTiles() {
        // The longest edge of the whole batch sets a single n, so an edge shared by two triangles
        // is cut at the same places on both sides and no crack opens.
        float longest = 0;
        for (size_t i = 0; i + 2 < verts.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                const SDL_FPoint& a = verts[i + size_t(e)].position;
                const SDL_FPoint& b = verts[i + size_t((e + 1) % 3)].position;
                longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
            }
        // A longest edge of 500 pixels gives ceil(3.9) = 4 and so 4 * 4 = 16 pieces per triangle.
        // MAX_CUTS bounds this growth, so with edges beyond 8192 pixels the pieces become larger
        // than TILE.
        int n = std::min(MAX_CUTS, int(std::ceil(longest / TILE)));
        if (n <= 1) return;
        tiles.clear();
        tiles.reserve(verts.size() * size_t(n) * size_t(n));
        for (size_t i = 0; i + 2 < verts.size(); i += 3) {
            // These references stay valid because the pieces go to a separate buffer, which is
            // swapped in at the end.
            const SDL_Vertex &a = verts[i], &b = verts[i + 1], &c = verts[i + 2];
            auto at = [&](int s, int t) { return Blend(a, b, c, float(s) / float(n), float(t) / float(n)); };
            for (int s = 0; s < n; ++s)
                for (int t = 0; s + t < n; ++t) {
                    tiles.push_back(at(s, t));
                    tiles.push_back(at(s + 1, t));
                    tiles.push_back(at(s, t + 1));
                    // Beside each upright piece lies an inverted one, except along the slanted
                    // border, where s + t + 1 equals n.
                    if (s + t + 1 < n) {
                        tiles.push_back(at(s + 1, t));
                        tiles.push_back(at(s + 1, t + 1));
                        tiles.push_back(at(s, t + 1));
                    }
                }
            ++r.stats.trianglesSplit;
        }
        verts.swap(tiles);
    }

    // a + (b - a) s + (c - a) t, for every attribute: the rasteriser maps affinely as well.
    static SDL_Vertex Blend(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float s, float t) {
        auto f = [&](float x, float y, float z) { return x + (y - x) * s + (z - x) * t; };
        // SDL refuses the whole batch for a coordinate a rounding step outside 0..1.
        auto uv = [&](float x, float y, float z) { return std::clamp(f(x, y, z), std::min({x, y, z}), std::max({x, y, z})); };
        auto ch = [&](Uint8 x, Uint8 y, Uint8 z) { return Uint8(std::lround(std::clamp(f(x, y, z), 0.f, 255.f))); };
        return {{f(a.position.x, b.position.x, c.position.x), f(a.position.y, b.position.y, c.position.y)},
                {ch(a.color.r, b.color.r, c.color.r), ch(a.color.g, b.color.g, c.color.g), ch(a.color.b, b.color.b, c.color.b),
                 ch(a.color.a, b.color.a, c.color.a)},
                {uv(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), uv(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
    }

    static constexpr float TILE = 128;  // keeps the product far below 2^31 for any texture side up to 8k
    static constexpr int MAX_CUTS = 64;
    static constexpr float PX_EPS = 0.01f, UV_EPS = 1e-4f;
    static bool Near(float a, float b) { return std::fabs(a - b) <= PX_EPS; }
    static bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    static bool SameVertex(const PaintVertex& a, const PaintVertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
               SameColor(a.color, b.color);
    }

    Renderer::Impl& r;
    PassMapping m;
    // Scratch buffers kept between calls, so repeated draws in a pass reuse their memory.
    std::vector<SDL_Vertex> verts, tiles;
    struct Row {
        int x0 = 0, x1 = 0, width = 0;
    };
    std::vector<SDL_Rect> spans;
    std::vector<Row> rows;
};

}  // namespace

void Renderer::Impl::DrawWorld(Camera* cam, const PassMapping& m) {
    struct Item {
        IWorldDrawable* d;
        int order;
    };
    std::vector<Item> items;
    for (IWorldDrawable* d : FindObjectsOfType<IWorldDrawable>()) {
        auto* c = dynamic_cast<Component*>(d);
        if (!c || c->gameObject()->GetComponentInParent<Canvas>()) continue;
        if (!cam->DrawsLayer(d->DrawLayer())) continue;
        items.push_back({d, d->DrawOrder()});
    }
    // The sort is stable, so drawables of equal order keep the order in which they were found.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    SdlPainter p(*this, m);
    Affine2 w2s = cam->WorldToScreen();
    for (auto& it : items) {
        // Set anew for each drawable, so a transform that one of them sets does not carry over to
        // the next.
        p.SetTransform(w2s);
        it.d->DrawWorld(p);
    }
}

// Draws one complete frame without presenting it; RenderFrame and SaveScreenshot decide what
// becomes of the result. Each call counts as a frame for the text cache.
void Renderer::Impl::DrawScene() {
    ++frame;
    stats = {};
    PruneTargets();
    if (!Engine::Exists()) return;
    // A window's shape is the screen's; a headless surface takes the shape it was given.
    if (window) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(ren, &ow, &oh);
        Screen::SetSize(ow, oh);
    }
    // Comes after the screen size is set, as layout may depend on it, and before drawing reads
    // positions.
    LayoutRebuilder::RebuildAll();
    std::vector<Camera*> cams = FindObjectsOfType<Camera>();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Render targets first (avatar views), so canvases can show them this frame.
    for (Camera* cam : cams) {
        if (!cam->targetTexture) continue;
        SDL_Texture* t = TargetTexture(*cam->targetTexture);
        if (!t || SDL_SetRenderTarget(ren, t) != 0) continue;
        SDL_Color bg = ToSdl(cam->backgroundColor);
        // The target is cleared either way; without a background the alpha is 0, which leaves it
        // transparent around what the camera draws.
        SDL_SetRenderDrawColor(ren, bg.r, bg.g, bg.b, cam->clearBackground ? bg.a : 0);
        SDL_RenderClear(ren);
        ++stats.drawCalls;
        // One canvas unit per pixel and no offset; the target's height is needed for the y flip.
        PassMapping m{1, 0, 0, float(cam->targetTexture->height)};
        DrawWorld(cam, m);
    }
    SDL_SetRenderTarget(ren, nullptr);

    int W = 0, H = 0;
    SDL_GetRendererOutputSize(ren, &W, &H);
    const Vec2 canvas = Screen::CanvasSize();
    // The smaller ratio fits the whole canvas in: an output of 1000 x 500 and a canvas of 400 x
    // 400 give 1.25, an area of 500 x 500 and bars of 250 pixels left and right. WindowToScreen
    // repeats this arithmetic and has to change together with it.
    float scale = std::min(float(W) / canvas.x, float(H) / canvas.y);
    PassMapping m{scale, (float(W) - canvas.x * scale) / 2, (float(H) - canvas.y * scale) / 2, canvas.y};
    // Plain stores: blending an opaque fill over the whole output costs a frame's budget.
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
    // Offsets under half a pixel count as no bars, and the background then covers the whole
    // output.
    const bool letterbox = m.offX >= 0.5f || m.offY >= 0.5f;
    if (letterbox) {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        ++stats.drawCalls;
    }
    // The first camera without a target, lowest in depth, supplies the background; a fixed colour
    // stands in when there is none.
    Camera* mainCam = nullptr;
    for (Camera* c : cams)
        if (!c->targetTexture) mainCam = mainCam ? mainCam : c;
    SDL_Color bg = ToSdl(mainCam ? mainCam->backgroundColor : Color::FromRgb(0x1E2A3A));
    SDL_SetRenderDrawColor(ren, bg.r, bg.g, bg.b, 255);
    SDL_FRect area{m.offX, m.offY, canvas.x * scale, canvas.y * scale};
    SDL_FRect whole{0, 0, float(W), float(H)};
    SDL_RenderFillRectF(ren, letterbox ? &area : &whole);
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    ++stats.drawCalls;
    SDL_Rect clipArea{int(area.x), int(area.y), int(std::ceil(area.w)), int(std::ceil(area.h))};
    // Holds world drawing within the canvas area, so it does not spill onto the bars.
    SDL_RenderSetClipRect(ren, &clipArea);
    for (Camera* c : cams)
        if (!c->targetTexture) DrawWorld(c, m);

    SdlPainter p(*this, m);
    bool clipped = false;
    for (auto& item : EventSystem::CollectUi()) {
        auto* rt = item.graphic->rectTransform();
        if (!rt || item.alpha <= 0.001f) continue;
        if (item.clipped) {
            p.SetClip(&item.clip);
            clipped = true;
        } else if (clipped) {
            // Goes back to the canvas area instead of removing the clip, and just once after a
            // clipped item, which saves a call for plain ones.
            SDL_RenderSetClipRect(ren, &clipArea);
            clipped = false;
        }
        p.SetTransform(rt->LocalToCanvas());
        item.graphic->Paint(p, item.alpha);
    }
    SDL_RenderSetClipRect(ren, nullptr);
    // Comes after the drawing, so the runs of this frame carry its number and are kept.
    EvictTexts();
    stats.renderTargets = int(targets.size());
    stats.textTextures = int(texts.size());
    lastStats = stats;
}

Renderer::Renderer(RendererOptions options) : impl(std::make_unique<Impl>()) {
    Impl& r = *impl;
    r.opt = options;
    if (!r.opt.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL video: ") + SDL_GetError());
            // An early return leaves ok false, which turns Install, RenderFrame and SaveScreenshot
            // into calls that do nothing.
            return;
        }
        r.window = SDL_CreateWindow(r.opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, r.opt.width, r.opt.height,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!r.window) {
            Log::Error(std::string("SDL window: ") + SDL_GetError());
            return;
        }
        // A software renderer shows its frame through the window surface; by default SDL hands
        // that to an OpenGL texture, which on a GPU-less machine means a second, slower software
        // rasteriser. Only window surfaces read this hint; the environment may still override it.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (r.opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // Accelerated comes first. If that fails or turns out to run on the CPU, ren is null
        // further down and the software renderer is tried.
        r.ren = SDL_CreateRenderer(r.window, -1, flags | SDL_RENDERER_ACCELERATED);
        const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // the player's choice stands
        if (r.ren && (!chosen || !*chosen) && OpenGlOnCpu(r.ren)) {
            Log::Info("OpenGL runs on the CPU here; drawing with SDL's software renderer instead");
            // The rejected renderer has to go first, because SDL allows one renderer per window.
            SDL_DestroyRenderer(r.ren);
            r.ren = nullptr;
        }
        if (!r.ren) r.ren = SDL_CreateRenderer(r.window, -1, flags | SDL_RENDERER_SOFTWARE);
        SDL_StartTextInput();
    } else {
        // The software renderer draws straight into this surface, which is also what
        // SaveScreenshot writes out.
        r.surface = SDL_CreateRGBSurfaceWithFormat(0, r.opt.width, r.opt.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (r.surface) r.ren = SDL_CreateSoftwareRenderer(r.surface);
    }
    if (!r.ren) {
        Log::Error(std::string("SDL renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(r.ren, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // A renderer that gives no information is treated as software, so it gets span filling and
    // triangle splitting.
    r.software = SDL_GetRendererInfo(r.ren, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without SDL_ttf the renderer still runs: fonts come out null, so text is not drawn and its
    // width is estimated.
    if (TTF_Init() != 0) Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    r.ok = true;
    // Hands out a raw pointer to impl, which the destructor has to take back.
    Text::SetMeasurer(impl.get());
}

Renderer::~Renderer() {
    Impl& r = *impl;
    // The hook captured this, so it must not outlive the renderer. The id is 0 when nothing was
    // installed or that engine has shut down.
    if (*r.hookId && Engine::Exists()) Engine::Current().RemoveHook(*r.hookId);
    *r.hookId = 0;
    if (Text::Measurer() == impl.get()) Text::SetMeasurer(nullptr);
    // The order runs from users to owners: cached textures and fonts, then the libraries, the
    // renderer, the surface it draws into and the window.
    r.Clear();
    if (r.ok) {
        TTF_Quit();
        IMG_Quit();
    }
    if (r.ren) SDL_DestroyRenderer(r.ren);
    if (r.surface) SDL_FreeSurface(r.surface);
    if (r.window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(r.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    SDL_Quit();
}

bool Renderer::Ok() const { return impl->ok; }
bool Renderer::Headless() const { return impl->opt.headless; }
Renderer::FrameStats Renderer::LastFrameStats() const { return impl->lastStats; }

void Renderer::Install() {
    if (!impl->ok || *impl->hookId || !Engine::Exists()) return;
    *impl->hookId = Engine::Current().AddHook(FramePhase::Render, [this] { RenderFrame(); });
    // Shares the id through a shared_ptr, not through this, because the handler may run after the
    // renderer is gone. Once the id is 0, Install can attach to a new engine.
    Engine::Current().ShuttingDown().Add([h = impl->hookId] { *h = 0; });
}

void Renderer::RenderFrame() {
    if (!impl->ok) return;
    impl->DrawScene();
    if (impl->window) SDL_RenderPresent(impl->ren);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Impl& r = *impl;
    if (!r.ok) return false;
    // Draws a frame of its own, so the picture shows the present state and not the last frame
    // presented.
    r.DrawScene();
    bool saved = false;
    if (r.surface) saved = IMG_SavePNG(r.surface, path.c_str()) == 0;
    else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r.ren, &w, &h);
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            // Read before presenting, because the back buffer's content is undefined afterwards.
            if (SDL_RenderReadPixels(r.ren, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
                saved = IMG_SavePNG(s, path.c_str()) == 0;
            SDL_FreeSurface(s);
        }
        SDL_RenderPresent(r.ren);
    }
    if (!saved) Log::Error("Screenshot failed: " + path + " (" + IMG_GetError() + ")");
    return saved;
}

// Reverses the mapping of DrawScene: window points to output pixels, then to canvas units. With a
// window of 800 x 600, an output of 1600 x 1200 and a canvas of 400 x 300, point (200, 100)
// becomes pixel (400, 200) and, at scale 4, canvas (100, 250). Points over the bars give values
// outside the canvas.
Vec2 Renderer::WindowToScreen(float px, float py) const {
    int ww = impl->opt.width, wh = impl->opt.height;
    int ow = ww, oh = wh;
    if (impl->window) {
        SDL_GetWindowSize(impl->window, &ww, &wh);
        SDL_GetRendererOutputSize(impl->ren, &ow, &oh);
        if (ww > 0) px *= float(ow) / float(ww);
        if (wh > 0) py *= float(oh) / float(wh);
    }
    const Vec2 canvas = Screen::CanvasSize();
    float scale = std::min(float(ow) / canvas.x, float(oh) / canvas.y);
    float offX = (float(ow) - canvas.x * scale) / 2, offY = (float(oh) - canvas.y * scale) / 2;
    return {(px - offX) / scale, canvas.y - (py - offY) / scale};
}

namespace {
// Keys without an entry become None. Key down and key up use the same table, so both ends of a
// press agree.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_f: return KeyCode::F;
    default: return KeyCode::None;
    }
}
}  // namespace

bool Renderer::PumpEvents() {
    bool open = true;
    SDL_Event ev;
    // Drains the queue even after a quit request, so the input behind it still arrives.
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (!Engine::Exists()) break;
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::Current().SetApplicationFocus(true);
            else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::Current().SetApplicationFocus(false);
            else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::Current().SetApplicationPaused(true);
            else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Engine::Current().SetApplicationPaused(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (Engine::Exists()) Engine::Current().SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Engine::Exists()) Engine::Current().SetApplicationPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also turns touches into mouse events. Those are dropped here, because the finger
            // cases below queue the same touch and it would count twice.
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerDown(WindowToScreen(float(ev.button.x), float(ev.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointerUp(WindowToScreen(float(ev.button.x), float(ev.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointerMove(WindowToScreen(float(ev.motion.x), float(ev.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int w = impl->opt.width, h = impl->opt.height;
            if (impl->window) SDL_GetWindowSize(impl->window, &w, &h);
            // Finger positions run from 0 to 1 across the window, so 0.5 on a width of 800 becomes
            // 400 before the conversion.
            Vec2 p = WindowToScreen(ev.tfinger.x * float(w), ev.tfinger.y * float(h));
            if (ev.type == SDL_FINGERDOWN) Input::QueuePointerDown(p);
            else if (ev.type == SDL_FINGERUP) Input::QueuePointerUp(p);
            else Input::QueuePointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
            // Automatic repeats are ignored except for backspace. A repeat comes without a key up,
            // so one is queued first to make the following down a new press.
            if (!ev.key.repeat || ev.key.keysym.sym == SDLK_BACKSPACE) {
                KeyCode k = MapKey(ev.key.keysym.sym);
                if (ev.key.repeat) Input::QueueKeyUp(k);  // held backspace deletes again
                Input::QueueKeyDown(k);
            }
            break;
        case SDL_KEYUP: Input::QueueKeyUp(MapKey(ev.key.keysym.sym)); break;
        case SDL_TEXTINPUT: Input::QueueText(ev.text.text); break;
        default: break;
        }
    }
    // Arrow keys tilt the phone: half a g sideways or forwards.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // The key state is current because the polling loop above has updated it. Opposite keys cancel
    // out: 0.5 - 0.5 leaves 0.
    float x = (keys[SDL_SCANCODE_RIGHT] ? 0.5f : 0.f) - (keys[SDL_SCANCODE_LEFT] ? 0.5f : 0.f);
    float y = (keys[SDL_SCANCODE_UP] ? 0.5f : 0.f) - (keys[SDL_SCANCODE_DOWN] ? 0.5f : 0.f);
    Input::SetAcceleration({x, y, -1});
    return open;
}

}  // namespace engine
