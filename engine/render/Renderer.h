#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct RendererOptions {
    bool headless = true;  // no window: draw into a software surface
    int width = 540;       // window / surface size in pixels (portrait)
    int height = 960;
    std::string title;  // the window's title; the game sets its own
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool vsync = true;
};

// Draws the loaded scenes: world drawables through each camera (render targets first),
// then the canvases by sorting order, the reference canvas scaled to fit with letterbox.
// While alive it measures text for labels with the real fonts.
class Renderer {
public:
    explicit Renderer(RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when SDL could not give a window or renderer (the error is logged).
    bool Ok() const;
    bool Headless() const;
    // Draws every frame from the running engine's Render phase.
    void Install();
    // Draws one frame (and shows it in the window).
    void RenderFrame();
    // Draws the current frame and writes it as a PNG.
    bool SaveScreenshot(const std::string& path);

    // What the last drawn frame asked of SDL, and what the texture caches hold.
    struct FrameStats {
        int drawCalls = 0;
        int renderTargets = 0;
        int textTextures = 0;
        int textsRasterised = 0;  // text runs drawn into new textures this frame
        int trianglesSplit = 0;  // textured triangles cut into tiles for the software rasteriser
    };
    FrameStats LastFrameStats() const;

    // Window pixels -> screen (reference canvas) units.
    Vec2 WindowToScreen(float px, float py) const;
    // Feeds window events to Input: mouse as touch, Escape as back, arrows as tilt, typed
    // text. False once the window was closed.
    bool PumpEvents();

    struct Impl;  // SDL state, kept out of this header

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
