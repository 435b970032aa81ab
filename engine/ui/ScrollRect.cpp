/*
 * Moves a content rect by drag, by inertia after the drag, or to a normalized position. All three
 * go through MoveContent, which holds the locked axes, clamps the result and raises
 * onValueChanged. Clamping and normalized positions both rest on Bounds, which measures the
 * content in the viewport's local space. The drag handlers record the velocity that LateUpdate
 * later uses up.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& c, Rect& v) {
    RectTransform* view = View();
    RectTransform* ct = content.Get();
    v = view->GetRect();
    // Content local to canvas, then canvas to viewport local, so the two rects can be compared
    // even when they have different parents.
    Affine2 toView = view->LocalToCanvas().Inverse() * ct->LocalToCanvas();
    Rect r = ct->GetRect();
    Vec2 a = toView.Apply({r.x, r.y}), b = toView.Apply({r.x + r.w, r.y + r.h});
    // A negative scale can swap the two corners, hence the minimum and the absolute size.
    c = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// How far the content must move to sit inside the rules (zero when it does).
Vec2 ScrollRect::ClampOffset() {
    if (movementType == MovementType::Unrestricted || !content || !View()) return {};
    Rect c, v;
    Bounds(c, v);
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        if (cSize <= vSize) return (vMin + vSize) - (cMin + cSize);  // small content hugs the top / right edge
        // A gap at the low edge is closed by moving back: content starting at -450 in a view
        // starting at -500 moves by -50.
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
        return 0.f;
    };
    Vec2 off{axis(c.x, c.w, v.x, v.w), axis(c.y, c.h, v.y, v.h)};
    // A small content rect hugs the left edge horizontally.
    if (c.w <= v.w) off.x = v.x - c.x;
    return off;
}

void ScrollRect::MoveContent(Vec2 anchored) {
    RectTransform* ct = content.Get();
    if (!ct) return;
    Vec2 cur = ct->AnchoredPosition();
    if (!horizontal) anchored.x = cur.x;
    if (!vertical) anchored.y = cur.y;
    ct->SetAnchoredPosition(anchored);
    // The clamp is measured from where the content now stands, so the new position has to be set
    // first.
    Vec2 off = ClampOffset();
    if (off.x != 0 || off.y != 0) ct->SetAnchoredPosition(ct->AnchoredPosition() + off);
    // Compared with the position before the move, so a push against an edge that ends where it
    // began raises no event.
    if (!(ct->AnchoredPosition() == cur)) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !View()) return;
    dragging = true;
    velocity = {};
    pointerStart = View()->ScreenToLocal(e.position);
    contentStart = content->AnchoredPosition();
    lastPosition = contentStart;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || !content) return;
    Vec2 now = View()->ScreenToLocal(e.position);
    MoveContent(contentStart + (now - pointerStart));
    float dt = Time::UnscaledDeltaTime();
    Vec2 pos = content->AnchoredPosition();
    // Blends half of the old velocity with half of the newest, which evens out jerky pointer
    // steps. It uses the clamped position, so dragging against an edge builds up no speed.
    if (dt > 0) velocity = Vec2::Lerp(velocity, (pos - lastPosition) / dt, 0.5f);
    lastPosition = pos;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::LateUpdate() {
    if (dragging || !content) return;
    float dt = Time::UnscaledDeltaTime();
    if (!inertia) velocity = {};
    if (dt <= 0 || (std::fabs(velocity.x) < 1 && std::fabs(velocity.y) < 1)) {
        velocity = {};
        return;
    }
    // The power of dt makes the slowdown independent of the frame rate: at 0.135 and 1/60 s about
    // 0.967 is kept per frame.
    velocity = velocity * std::pow(decelerationRate, dt);
    Vec2 before = content->AnchoredPosition();
    MoveContent(before + velocity * dt);
    Vec2 after = content->AnchoredPosition();
    // Hitting an edge stops the glide on that axis.
    if (std::fabs(after.x - (before.x + velocity.x * dt)) > 0.01f) velocity.x = 0;
    if (std::fabs(after.y - (before.y + velocity.y * dt)) > 0.01f) velocity.y = 0;
}

Vec2 ScrollRect::NormalizedPosition() {
    if (!content || !View()) return {};
    Rect c, v;
    Bounds(c, v);
    float hx = c.w - v.w, hy = c.h - v.h;
    return {hx > 0 ? Clamp01((v.x - c.x) / hx) : 0.f, hy > 0 ? Clamp01((v.y - c.y) / hy) : 0.f};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content || !View()) return;
    Rect c, v;
    Bounds(c, v);
    Vec2 shift;
    // Content 1500 wide in a view 1000 wide from -500: n.x = 1 puts its left edge at -1000, so the
    // right edges meet at 500.
    if (c.w > v.w) shift.x = (v.x - Clamp01(n.x) * (c.w - v.w)) - c.x;
    if (c.h > v.h) shift.y = (v.y - Clamp01(n.y) * (c.h - v.h)) - c.y;
    velocity = {};
    MoveContent(content->AnchoredPosition() + shift);
}

}  // namespace engine
