#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    auto b = [](float f) { return Uint8(std::lround(Clamp01(f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Pixel mapping of one draw pass: canvas units -> target pixels (y flips).
struct PassMapping {
    float scale = 1, offX = 0, offY = 0, canvasHeight = REFERENCE_HEIGHT;
    SDL_FPoint Map(Vec2 p) const { return {offX + p.x * scale, offY + (canvasHeight - p.y) * scale}; }
};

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
    std::map<std::tuple<std::string, int, bool>, CachedText> texts;
    std::unordered_map<std::string, SDL_Texture*> images;  // null: could not load
    std::unordered_map<uint64_t, SDL_Texture*> targets;

    // Measuring for layout (canvas units).
    float MeasureWidth(std::string_view s, float size, bool bold) override {
        TTF_Font* f = Font(int(std::lround(size)), bold);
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
        px = std::clamp(px, 4, 400);
        auto key = std::make_pair(px, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont((bold ? opt.boldFontPath : opt.fontPath).c_str(), px);
        if (!f && fonts.empty()) Log::Warning(std::string("Font not found: ") + TTF_GetError());
        fonts[key] = f;
        return f;
    }

    SDL_Texture* ImageTexture(const std::string& path) {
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
        if (auto it = targets.find(rt.id); it != targets.end()) return it->second;
        SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, rt.width),
                                           std::max(1, rt.height));
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        targets[rt.id] = t;
        return t;
    }

    void Clear() {
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
        texts.clear();
        for (auto& [k, t] : images)
            if (t) SDL_DestroyTexture(t);
        images.clear();
        for (auto& [k, t] : targets)
            if (t) SDL_DestroyTexture(t);
        targets.clear();
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
    }

    void EvictTexts() {
        if (texts.size() < 400) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > 2) {
                SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else ++it;
        }
    }

    void DrawScene();
    void DrawWorld(Camera* cam, const PassMapping& m);
};

namespace {

class SdlPainter : public Painter {
public:
    SdlPainter(Renderer::Impl& r, PassMapping m) : r(r), m(m) {}

    void Geometry(const std::vector<PaintVertex>& tris, const PaintTexture& texture) override {
        SDL_Texture* tex = nullptr;
        if (texture.renderTexture) tex = r.TargetTexture(*texture.renderTexture);
        else if (!texture.assetPath.empty()) {
            tex = r.ImageTexture(texture.assetPath);
            if (!tex) {
                // Missing picture: a soft placeholder in the tint colour.
                std::vector<PaintVertex> flat = tris;
                for (auto& v : flat) v.color = {v.color.r * 0.8f, v.color.g * 0.8f, v.color.b * 0.85f, v.color.a * 0.6f};
                Geometry(flat, {});
                return;
            }
        }
        verts.clear();
        verts.reserve(tris.size());
        for (auto& v : tris) verts.push_back({m.Map(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
        SDL_RenderGeometry(r.ren, tex, verts.data(), int(verts.size()), nullptr, 0);
    }

    void TextRun(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color color, float angle) override {
        if (utf8.empty() || color.a <= 0.001f) return;
        int px = int(std::lround(size * m.scale));
        if (px < 2) return;
        auto key = std::make_tuple(std::string(utf8), px, bold);
        auto it = r.texts.find(key);
        if (it == r.texts.end()) {
            TTF_Font* f = r.Font(px, bold);
            if (!f) return;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) return;
            SDL_Texture* t = SDL_CreateTextureFromSurface(r.ren, s);
            int w = s->w, h = s->h;
            SDL_FreeSurface(s);
            if (!t) return;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            it = r.texts.emplace(key, Renderer::Impl::CachedText{t, w, h, r.frame}).first;
        }
        it->second.lastUsed = r.frame;
        SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(it->second.tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(it->second.tex, c.a);
        SDL_FPoint p = m.Map(topLeft);
        SDL_FRect dst{p.x, p.y, float(it->second.w), float(it->second.h)};
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(r.ren, it->second.tex, nullptr, &dst, -double(angle), &centre, SDL_FLIP_NONE);
    }

    void SetClip(const Rect* rc) override {
        if (!rc) {
            SDL_RenderSetClipRect(r.ren, nullptr);
            return;
        }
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
    Renderer::Impl& r;
    PassMapping m;
    std::vector<SDL_Vertex> verts;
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
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    SdlPainter p(*this, m);
    Affine2 w2s = cam->WorldToScreen();
    for (auto& it : items) {
        p.SetTransform(w2s);
        it.d->DrawWorld(p);
    }
}

void Renderer::Impl::DrawScene() {
    ++frame;
    if (!Engine::Exists()) return;
    LayoutRebuilder::RebuildAll();
    std::vector<Camera*> cams = FindObjectsOfType<Camera>();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Render targets first (avatar views), so canvases can show them this frame.
    for (Camera* cam : cams) {
        if (!cam->targetTexture) continue;
        SDL_Texture* t = TargetTexture(*cam->targetTexture);
        if (!t || SDL_SetRenderTarget(ren, t) != 0) continue;
        SDL_Color bg = ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(ren, bg.r, bg.g, bg.b, cam->clearBackground ? bg.a : 0);
        SDL_RenderClear(ren);
        PassMapping m{1, 0, 0, float(cam->targetTexture->height)};
        DrawWorld(cam, m);
    }
    SDL_SetRenderTarget(ren, nullptr);

    int W = 0, H = 0;
    SDL_GetRendererOutputSize(ren, &W, &H);
    float scale = std::min(float(W) / REFERENCE_WIDTH, float(H) / REFERENCE_HEIGHT);
    PassMapping m{scale, (float(W) - REFERENCE_WIDTH * scale) / 2, (float(H) - REFERENCE_HEIGHT * scale) / 2, REFERENCE_HEIGHT};
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);  // letterbox
    SDL_RenderClear(ren);
    Camera* mainCam = nullptr;
    for (Camera* c : cams)
        if (!c->targetTexture) mainCam = mainCam ? mainCam : c;
    SDL_Color bg = ToSdl(mainCam ? mainCam->backgroundColor : Color::FromRgb(0x1E2A3A));
    SDL_SetRenderDrawColor(ren, bg.r, bg.g, bg.b, 255);
    SDL_FRect area{m.offX, m.offY, REFERENCE_WIDTH * scale, REFERENCE_HEIGHT * scale};
    SDL_RenderFillRectF(ren, &area);
    SDL_Rect clipArea{int(area.x), int(area.y), int(std::ceil(area.w)), int(std::ceil(area.h))};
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
            SDL_RenderSetClipRect(ren, &clipArea);
            clipped = false;
        }
        p.SetTransform(rt->LocalToCanvas());
        item.graphic->Paint(p, item.alpha);
    }
    SDL_RenderSetClipRect(ren, nullptr);
    EvictTexts();
}

Renderer::Renderer(RendererOptions options) : impl(std::make_unique<Impl>()) {
    Impl& r = *impl;
    r.opt = options;
    if (!r.opt.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL video: ") + SDL_GetError());
            return;
        }
        r.window = SDL_CreateWindow(r.opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, r.opt.width, r.opt.height,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!r.window) {
            Log::Error(std::string("SDL window: ") + SDL_GetError());
            return;
        }
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (r.opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        r.ren = SDL_CreateRenderer(r.window, -1, flags | SDL_RENDERER_ACCELERATED);
        if (!r.ren) r.ren = SDL_CreateRenderer(r.window, -1, flags | SDL_RENDERER_SOFTWARE);
        SDL_StartTextInput();
    } else {
        r.surface = SDL_CreateRGBSurfaceWithFormat(0, r.opt.width, r.opt.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (r.surface) r.ren = SDL_CreateSoftwareRenderer(r.surface);
    }
    if (!r.ren) {
        Log::Error(std::string("SDL renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(r.ren, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (TTF_Init() != 0) Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    r.ok = true;
    Text::SetMeasurer(impl.get());
}

Renderer::~Renderer() {
    Impl& r = *impl;
    if (*r.hookId && Engine::Exists()) Engine::Current().RemoveHook(*r.hookId);
    *r.hookId = 0;
    if (Text::Measurer() == impl.get()) Text::SetMeasurer(nullptr);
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

void Renderer::Install() {
    if (!impl->ok || *impl->hookId || !Engine::Exists()) return;
    *impl->hookId = Engine::Current().AddHook(FramePhase::Render, [this] { RenderFrame(); });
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
    r.DrawScene();
    bool saved = false;
    if (r.surface) saved = IMG_SavePNG(r.surface, path.c_str()) == 0;
    else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r.ren, &w, &h);
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            if (SDL_RenderReadPixels(r.ren, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
                saved = IMG_SavePNG(s, path.c_str()) == 0;
            SDL_FreeSurface(s);
        }
        SDL_RenderPresent(r.ren);
    }
    if (!saved) Log::Error("Screenshot failed: " + path + " (" + IMG_GetError() + ")");
    return saved;
}

Vec2 Renderer::WindowToScreen(float px, float py) const {
    int ww = impl->opt.width, wh = impl->opt.height;
    int ow = ww, oh = wh;
    if (impl->window) {
        SDL_GetWindowSize(impl->window, &ww, &wh);
        SDL_GetRendererOutputSize(impl->ren, &ow, &oh);
        if (ww > 0) px *= float(ow) / float(ww);
        if (wh > 0) py *= float(oh) / float(wh);
    }
    float scale = std::min(float(ow) / REFERENCE_WIDTH, float(oh) / REFERENCE_HEIGHT);
    float offX = (float(ow) - REFERENCE_WIDTH * scale) / 2, offY = (float(oh) - REFERENCE_HEIGHT * scale) / 2;
    return {(px - offX) / scale, REFERENCE_HEIGHT - (py - offY) / scale};
}

namespace {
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
            Vec2 p = WindowToScreen(ev.tfinger.x * float(w), ev.tfinger.y * float(h));
            if (ev.type == SDL_FINGERDOWN) Input::QueuePointerDown(p);
            else if (ev.type == SDL_FINGERUP) Input::QueuePointerUp(p);
            else Input::QueuePointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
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
    float x = (keys[SDL_SCANCODE_RIGHT] ? 0.5f : 0.f) - (keys[SDL_SCANCODE_LEFT] ? 0.5f : 0.f);
    float y = (keys[SDL_SCANCODE_UP] ? 0.5f : 0.f) - (keys[SDL_SCANCODE_DOWN] ? 0.5f : 0.f);
    Input::SetAcceleration({x, y, -1});
    return open;
}

}  // namespace engine
