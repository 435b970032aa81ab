#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"

namespace engine {

class RenderTexture;
struct RuntimeImage;

// Measures text for layout. The renderer provides one backed by the real font; without it
// labels fall back to an estimate so layout still works headless.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual float MeasureWidth(std::string_view utf8, float size, bool bold) = 0;
    virtual float LineHeight(float size, bool bold) = 0;
};

struct PaintVertex {
    Vec2 position;  // canvas units
    Color color;
    Vec2 uv;
};

// What a textured draw samples: an asset image by path, a render target or a picture made at
// run time (held while it is drawn; the renderer lets its texture go once the picture is gone).
struct PaintTexture {
    std::string assetPath;
    const RenderTexture* renderTexture = nullptr;
    std::shared_ptr<const RuntimeImage> runtimeImage;
    bool Empty() const { return assetPath.empty() && !renderTexture && !runtimeImage; }
};

// Drawing API for UI graphics and world objects. Shapes are given in the current space
// (see SetTransform: the UI sets a rect's local space, the camera sets world space) and
// land in canvas units (1080 x 1920, y up). Backends implement the three primitives.
class Painter {
public:
    virtual ~Painter() = default;

    // Backend primitives, in canvas units.
    virtual void Geometry(const std::vector<PaintVertex>& triangles, const PaintTexture& texture) = 0;
    virtual void TextRun(std::string_view utf8, Vec2 topLeft, float size, bool bold, Color color, float angleDegrees) = 0;
    virtual void SetClip(const Rect* canvasRect) = 0;
    // Pixel size of an asset image, {0, 0} when unknown.
    virtual Vec2 ImageSize(const std::string& /*assetPath*/) { return {}; }

    void SetTransform(const Affine2& t) { transform = t; }
    const Affine2& Transform() const { return transform; }

    void FillRect(Rect r, Color c, float cornerRadius = 0);
    // Corners in order lower-left, upper-left, upper-right, lower-right.
    void FillQuad(const Vec2 corners[4], Color c);
    void FillCircle(Vec2 centre, float radius, Color c, int segments = 40);
    void FillEllipse(Rect bounds, Color c, int segments = 48);
    // A pie slice of a circle from `startDegrees` sweeping `sweepDegrees` (negative: clockwise).
    void FillArc(Vec2 centre, float radius, float startDegrees, float sweepDegrees, Color c);
    void Line(Vec2 a, Vec2 b, float width, Color c);
    void StrokeRect(Rect r, float width, Color c);
    // Filled simple polygon (convex, or star-shaped around its first point).
    void Polygon(const std::vector<Vec2>& points, Color c);
    void Image(const std::string& assetPath, Rect r, Color tint = Color::White(), Rect uv = {0, 0, 1, 1});
    void Texture(const RenderTexture& rt, Rect r, Color tint = Color::White(), Rect uv = {0, 0, 1, 1});
    void Picture(std::shared_ptr<const RuntimeImage> picture, Rect r, Color tint = Color::White());
    // Text with its top-left corner at `topLeft` (in the current space).
    void Text(std::string_view utf8, Vec2 topLeft, float size, Color c, bool bold = false);

protected:
    void TexturedRect(const PaintTexture& tex, Rect r, Color tint, Rect uv);
    Affine2 transform;
};

// Something drawn in world space by a camera (sprites, minigame shapes). Components
// implement it; the renderer finds them under no canvas and draws them by DrawOrder.
class IWorldDrawable {
public:
    virtual ~IWorldDrawable() = default;
    virtual void DrawWorld(Painter& painter) = 0;
    virtual int DrawOrder() const { return 0; }
    // Layer index tested against a camera's culling mask.
    virtual int DrawLayer() const { return 0; }
};

}  // namespace engine
