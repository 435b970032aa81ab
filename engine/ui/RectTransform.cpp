/*
 * Turns anchors, pivot, size and anchored position into a rect in local space and a matrix to
 * canvas space. Sync is the hinge: it reconciles the stored anchored position with the object's
 * localPosition, which other code may also write. Setters change the layout fields and then call
 * Sync, while LocalToCanvas syncs this object and its ancestors before it reads their positions.
 * Sizes are not cached: GetRect derives them from the parent's rect on each call, up to the
 * screen's canvas size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

GameObject* CreateUiObject(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}

// True for a canvas whose direct parent has no RectTransform, or that has no parent.
bool RectTransform::IsRootCanvas() const {
    GameObject* go = gameObject();
    return go->GetComponent<Canvas>() && !RectTransform::Of(go->Parent());
}

Rect RectTransform::ParentRect() {
    if (auto* p = RectTransform::Of(gameObject()->Parent())) return p->GetRect();
    const Vec2 canvas = Screen::CanvasSize();
    return {0, 0, canvas.x, canvas.y};
}

// The point in the parent's rect that anchored is measured from: the pivot's share of the way
// between the two anchors. In a parent {-540, -960, 1080, 1920} with both anchors and the pivot at
// 0.5 it is (0, 0).
Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    Vec2 mn{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
    Vec2 mx{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
    return {Lerp(mn.x, mx.x, pivot.x), Lerp(mn.y, mx.y, pivot.y)};
}

void RectTransform::Sync() {
    GameObject* go = gameObject();
    if (!go) return;
    if (IsRootCanvas()) {
        // A root canvas always covers the reference canvas.
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        pivot = {0.5f, 0.5f};
        anchored = {0, 0};
    }
    Vec2 ref = AnchorReference(ParentRect());
    Vec2 local = go->localPosition.xy();
    // Exact comparison with the value written last time tells an outside move from a change of the
    // parent's size. In the second case anchored stays and the position follows the new reference
    // point.
    if (synced && !(local == lastLocal)) anchored = local - ref;  // someone moved the transform
    Vec2 want = ref + anchored;
    go->localPosition.x = want.x;
    go->localPosition.y = want.y;
    lastLocal = want;
    synced = true;
}

Vec2 RectTransform::AnchoredPosition() {
    Sync();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync();
    anchored = p;
    Sync();
}

Rect RectTransform::GetRect() {
    Rect pr = ParentRect();
    if (IsRootCanvas()) return {-pr.w / 2, -pr.h / 2, pr.w, pr.h};
    float w = pr.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = pr.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::OffsetMin() {
    Vec2 ap = AnchoredPosition();
    return {ap.x - pivot.x * sizeDelta.x, ap.y - pivot.y * sizeDelta.y};
}

Vec2 RectTransform::OffsetMax() {
    Vec2 ap = AnchoredPosition();
    return {ap.x + (1 - pivot.x) * sizeDelta.x, ap.y + (1 - pivot.y) * sizeDelta.y};
}

void RectTransform::SetOffsets(Vec2 offMin, Vec2 offMax) {
    // With anchors spanning [amin, amax]: offMin = corner - anchorMinPos (pivot-independent).
    Sync();
    sizeDelta = offMax - offMin;
    anchored = {offMin.x + pivot.x * sizeDelta.x, offMin.y + pivot.y * sizeDelta.y};
    Sync();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::Place(Vec2 anchor, Vec2 pos, Vec2 size) {
    // With the pivot on the anchor, anchor {1, 1} and pos {-20, -20} keep the top right corner 20
    // units inside the parent's.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(pos);
}

void RectTransform::SetSize(Vec2 size) {
    Rect pr = ParentRect();
    // sizeDelta is what the anchors do not supply: width 1000 with anchors from 0 to 1 in a 1080
    // wide parent gives -80.
    sizeDelta = {size.x - pr.w * (anchorMax.x - anchorMin.x), size.y - pr.h * (anchorMax.y - anchorMin.y)};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Vec2 s = Size();
    if (horizontal) s.x = size;
    else s.y = size;
    SetSize(s);
}

float RectTransform::Rotation() const { return gameObject()->localRotation; }
void RectTransform::SetRotation(float degrees) { gameObject()->localRotation = degrees; }

Affine2 RectTransform::LocalToCanvas() {
    Sync();
    Affine2 m;
    for (GameObject* g = gameObject(); g; g = g->Parent()) {
        // An ancestor's localPosition may be out of date until it is synced, so this comes before
        // the matrix is built from it.
        if (auto* rt = RectTransform::Of(g); rt && rt != this) rt->Sync();
        m = Affine2::TRS(g->localPosition.xy(), g->localRotation, g->localScale.xy()) * m;
    }
    return m;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) {
    Affine2 m = LocalToCanvas();
    Rect r = GetRect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

// Takes the extremes of all four corners because rotation can make any of them outermost; a 100
// unit square turned by 45 degrees gives bounds about 141 wide.
Rect RectTransform::WorldRect() {
    Vec2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldCenter() {
    Rect r = GetRect();
    return LocalToCanvas().Apply({r.x + r.w / 2, r.y + r.h / 2});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) { return LocalToCanvas().Inverse().Apply(screen); }

// Tested in local space, so a rotated rect is hit by its real shape and not by its WorldRect
// bounds.
bool RectTransform::ContainsScreenPoint(Vec2 screen) { return GetRect().Contains(ScreenToLocal(screen)); }

}  // namespace engine
