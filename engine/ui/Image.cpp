/*
 * Draws UI images and tests whether a screen point hits a graphic. Paint takes the rect and the
 * draw colour, then goes one of two ways: a filled image draws the part its fill amount covers and
 * returns, while the others draw an outline and then a sprite or plain shape over it. Hit tests
 * use the whole rect unless the image is a circle.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::RaycastHit(Vec2 screen) {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

namespace {
// Largest rect with the image's proportions that fits in r, centred. A 200x100 image in a 100x100
// rect gets s = 0.5, so it becomes 100x50 and moves 25 along y. A zero or negative image size
// leaves r unchanged.
Rect FitAspect(Rect r, Vec2 img) {
    if (img.x <= 0 || img.y <= 0) return r;
    float s = std::min(r.w / img.x, r.h / img.y);
    float w = img.x * s, h = img.y * s;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}
}  // namespace

void Image::Paint(Painter& p, float alpha) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    Color c = DrawColor(alpha);
    if (c.a <= 0.001f) return;
    if (!sprite.empty() && preserveAspect) r = FitAspect(r, p.ImageSize(sprite));

    if (type == ImageType::Filled) {
        float f = Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            Vec2 ctr{r.x + r.w / 2, r.y + r.h / 2};
            static constexpr float START[4] = {270, 0, 90, 180};
            // The clamp keeps any fillOrigin inside the table. With y up, angles grow
            // anticlockwise from +x, so origin 0 starts at the bottom and a clockwise fill needs a
            // negative sweep.
            float start = START[std::clamp(fillOrigin, 0, 3)];
            float sweep = 360.f * f * (fillClockwise ? -1.f : 1.f);
            // A round arc reads better than a clipped square for timers.
            p.FillArc(ctr, std::min(r.w, r.h) / 2, start, sweep, c);
            return;
        }
        Rect part = r;
        Rect uv{0, 0, 1, 1};
        if (fillMethod == FillMethod::Horizontal) {
            part.w = r.w * f;
            uv.w = f;
            if (fillOrigin == 1) {
                part.x = r.x + r.w - part.w;
                uv.x = 1 - f;
            }
        } else {
            part.h = r.h * f;
            uv.h = f;
            // Texture y runs down, so a fill from the bottom skips the top of the texture: f =
            // 0.25 gives uv.y = 0.75.
            if (fillOrigin == 1) part.y = r.y + r.h - part.h;
            else uv.y = 1 - f;
        }
        if (sprite.empty()) p.FillRect(part, c, shape == ImageShape::Rounded ? std::min(cornerRadius, part.h / 2) : 0);
        else p.Image(sprite, part, c, uv);
        return;
    }

    if (outlineWidth > 0) {
        Color oc = outlineColor;
        oc.a *= alpha * tint.a;
        // Drawn before the body, which covers its middle and leaves a rim.
        Rect o{r.x - outlineWidth, r.y - outlineWidth, r.w + 2 * outlineWidth, r.h + 2 * outlineWidth};
        if (shape == ImageShape::Circle) p.FillEllipse(o, oc);
        else p.FillRect(o, oc, shape == ImageShape::Rounded ? cornerRadius + outlineWidth : 0);
    }
    if (!sprite.empty()) {
        p.Image(sprite, r, c);
        return;
    }
    switch (shape) {
    case ImageShape::Rectangle: p.FillRect(r, c); break;
    case ImageShape::Rounded: p.FillRect(r, c, cornerRadius); break;
    case ImageShape::Circle: p.FillEllipse(r, c); break;
    }
}

bool Image::RaycastHit(Vec2 screen) {
    auto* rt = rectTransform();
    if (!rt) return false;
    if (shape != ImageShape::Circle) return Graphic::RaycastHit(screen);
    Rect r = rt->GetRect();
    Vec2 l = rt->ScreenToLocal(screen);
    float dx = (l.x - (r.x + r.w / 2)) / (r.w / 2), dy = (l.y - (r.y + r.h / 2)) / (r.h / 2);
    // The size tests come first, so the inf or NaN an empty rect puts into dx and dy never counts
    // as a hit.
    return r.w > 0 && r.h > 0 && dx * dx + dy * dy <= 1;
}

void RawImage::Paint(Painter& p, float alpha) {
    auto* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(alpha);
    if (texture) p.Texture(*texture, rt->GetRect(), c, uvRect);
    else if (!texturePath.empty()) p.Image(texturePath, rt->GetRect(), c, uvRect);
}

}  // namespace engine
