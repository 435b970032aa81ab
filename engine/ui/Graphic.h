#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Painter.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in a rect: images, labels, particles. The painter's transform is
// set to the rect's local space before Paint.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by buttons and other controls (pressed / disabled look); multiplies `color`.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // `alpha`: the canvas groups' combined alpha.
    virtual void Paint(Painter& painter, float alpha) = 0;
    // Whether a screen point hits this graphic (the rect by default).
    virtual bool RaycastHit(Vec2 screen);

protected:
    Color DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
};

// An offscreen image a camera can draw into (avatar views); a RawImage shows it.
class RenderTexture {
public:
    RenderTexture(int w, int h) : width(w), height(h), id(NextId()) {}
    static std::shared_ptr<RenderTexture> Create(int w, int h) { return std::make_shared<RenderTexture>(w, h); }
    const int width, height;
    const uint64_t id;
    // Expires with this texture, so a renderer can release what it holds for it.
    std::weak_ptr<const void> Liveness() const { return alive; }

private:
    std::shared_ptr<const void> alive = std::make_shared<char>();
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class ImageShape { Rectangle, Rounded, Circle };

// A coloured rect, optionally with a sprite (asset image path), rounded or round.
class Image : public Graphic {
public:
    std::string sprite;  // asset path under assets/, empty = plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 24;
    bool preserveAspect = false;
    // Optional outline (width 0 = none).
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    void Paint(Painter& painter, float alpha) override;
    bool RaycastHit(Vec2 screen) override;
};

// Shows a texture: a render target (avatar view) or an asset image.
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> texture;
    std::string texturePath;
    Rect uvRect{0, 0, 1, 1};

    void Paint(Painter& painter, float alpha) override;
};

}  // namespace engine
