/*
 * Sizes and places UI rects from their layout components. Enabled components join lists held by
 * the running engine; a full pass works from those lists, a partial one from the components found
 * under a root. A pass runs aspect fitters, then size fitters from the deepest up, then groups
 * from the top down, then the size fitters again. Groups and size fitters meet in PreferredSize,
 * which measures children without moving them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }

struct Child {
    RectTransform* rt;
    Vec2 pref;
};

// Collects the children that take part in layout, each with the size it would like. That begins as
// the current size, is replaced by a nested group's wish if the group also has a fitter, and is
// last overridden by non-negative LayoutElement values, each axis on its own. Nested fitted groups
// are measured recursively, since PreferredSize calls back here.
std::vector<Child> LayoutChildren(GameObject* go) {
    std::vector<Child> out;
    for (GameObject* ch : go->Children()) {
        if (!ch->ActiveSelf()) continue;
        auto* rt = RectTransform::Of(ch);
        if (!rt) continue;
        auto* le = ch->GetComponent<LayoutElement>();
        if (le && le->Enabled() && le->ignoreLayout) continue;
        Vec2 pref = rt->Size();
        if (auto* lg = ch->GetComponent<LayoutGroup>(); lg && lg->Enabled()) {
            // A nested group that sizes itself reports what it wants.
            if (auto* f = ch->GetComponent<ContentSizeFitter>(); f && f->Enabled()) pref = lg->PreferredSize();
        }
        if (le && le->Enabled()) {
            if (le->preferredWidth >= 0) pref.x = le->preferredWidth;
            if (le->preferredHeight >= 0) pref.y = le->preferredHeight;
        }
        out.push_back({rt, pref});
    }
    return out;
}

int Depth(const GameObject* g) {
    int d = 0;
    for (; g; g = g->Parent()) ++d;
    return d;
}

// The enabled layouts of the running engine, so a whole-scene pass visits only them.
struct LayoutSet {
    std::vector<AspectRatioFitter*> aspect;
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> groups;
};
LayoutSet& Layouts() { return Engine::Current().Local<LayoutSet>(); }
// The pointer just picks the overload and is never read, which is why Collect can pass null.
std::vector<AspectRatioFitter*>& ListOf(AspectRatioFitter*) { return Layouts().aspect; }
std::vector<ContentSizeFitter*>& ListOf(ContentSizeFitter*) { return Layouts().fitters; }
std::vector<LayoutGroup*>& ListOf(LayoutGroup*) { return Layouts().groups; }
template <class T>
void Join(T* c) {
    if (Engine::Exists()) ListOf(c).push_back(c);
}
template <class T>
void Leave(T* c) {
    if (Engine::Exists()) std::erase(ListOf(c), c);
}

template <class T>
std::vector<T*> Collect(GameObject* root) {
    if (root) return root->GetComponentsInChildren<T>();
    // Returns a copy, so sorting it leaves the registered order alone, and a component that joins
    // or leaves during a pass does not disturb the loops.
    return ListOf(static_cast<T*>(nullptr));
}

}  // namespace

Vec2 LayoutGroup::PreferredSize() {
    auto kids = LayoutChildren(gameObject());
    float main = 0, cross = 0;
    int crossAxis = 1 - axis;
    for (auto& c : kids) {
        main += Axis(c.pref, axis);
        cross = std::max(cross, Axis(c.pref, crossAxis));
    }
    // Gaps lie between children, not around them: heights 20, 30 and 40 with spacing 5 give 100
    // before padding.
    if (!kids.empty()) main += spacing * float(kids.size() - 1);
    Vec2 out;
    SetAxis(out, axis, main + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom));
    SetAxis(out, crossAxis, cross + (axis == 0 ? padding.top + padding.bottom : padding.left + padding.right));
    return out;
}

void LayoutGroup::Rebuild() {
    auto* self = RectTransform::Of(gameObject());
    if (!self) return;
    auto kids = LayoutChildren(gameObject());
    Rect r = self->GetRect();
    float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
    Vec2 inner{innerW, innerH};
    int crossAxis = 1 - axis;
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    std::vector<Vec2> sizes;
    float total = 0;
    for (auto& c : kids) {
        Vec2 cur = c.rt->Size();
        Vec2 s = cur;
        if (control[axis]) SetAxis(s, axis, Axis(c.pref, axis));
        // Across the main axis a stretched child can take the inner size at once; along it,
        // expansion must wait until the total is known.
        if (control[crossAxis]) SetAxis(s, crossAxis, expand[crossAxis] ? Axis(inner, crossAxis) : Axis(c.pref, crossAxis));
        sizes.push_back(s);
        total += Axis(s, axis);
    }
    if (!kids.empty()) total += spacing * float(kids.size() - 1);
    float room = Axis(inner, axis) - total;
    if (control[axis] && expand[axis] && room > 0 && !kids.empty()) {
        // An inner length of 300 with two children of 100 and spacing 20 leaves 80, so each child
        // becomes 140.
        for (auto& s : sizes) SetAxis(s, axis, Axis(s, axis) + room / float(kids.size()));
        total += room;
        room = 0;
    }
    // Relies on the enum running in rows of three, left to right and top to bottom: MiddleRight is
    // 5, so col is 2 and row is 1, giving factors 1 and 0.5.
    int col = int(childAlignment) % 3, row = int(childAlignment) / 3;
    float alignMain = axis == 0 ? float(col) / 2 : float(row) / 2;
    float alignCross = axis == 0 ? float(row) / 2 : float(col) / 2;
    // Room is negative when the children overflow; taking it as 0 starts them at the padding and
    // lets them run over the far edge.
    float pos = std::max(0.f, room) * alignMain;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* rt = kids[i].rt;
        Vec2 s = sizes[i];
        // With both anchors on the parent's top-left corner, sizeDelta is the full size and
        // positions count from that corner.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = s;
        float crossRoom = Axis(inner, crossAxis) - Axis(s, crossAxis);
        float crossPos = std::max(0.f, crossRoom) * alignCross;
        // Distances from the parent's top-left corner to the child's top-left corner.
        float left = padding.left + (axis == 0 ? pos : crossPos);
        float down = padding.top + (axis == 1 ? pos : crossPos);
        // The position is that of the pivot, and y points up, so going down is negative. A 100x40
        // child with a centred pivot, left 10 and down 20, lands at (60, -40).
        rt->SetAnchoredPosition({left + rt->pivot.x * s.x, -(down + (1 - rt->pivot.y) * s.y)});
        pos += Axis(s, axis) + spacing;
    }
}

void ContentSizeFitter::Rebuild() {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    Vec2 pref = rt->Size();
    // A layout group wins over a label; with neither, the current size is kept.
    if (auto* lg = GetComponent<LayoutGroup>(); lg && lg->Enabled()) pref = lg->PreferredSize();
    else if (auto* t = GetComponent<Text>(); t && t->Enabled()) pref = t->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(true, pref.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(false, pref.y);
}

void AspectRatioFitter::Rebuild() {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt || aspectRatio <= 0) return;
    Vec2 s = rt->Size();
    auto* parent = RectTransform::Of(gameObject()->Parent());
    Vec2 ps = parent ? parent->Size() : Screen::CanvasSize();
    switch (aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: rt->SetSizeWithCurrentAnchors(false, s.x / aspectRatio); return;
    case AspectMode::HeightControlsWidth: rt->SetSizeWithCurrentAnchors(true, s.y * aspectRatio); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        bool fit = aspectMode == AspectMode::FitInParent;
        // Starts at the parent's full width and switches to its full height if the result would
        // overflow when fitting or leave a gap when enveloping. For ratio 2 in a 300x100 parent h
        // is 150, so fitting gives 200x100 and enveloping keeps 300x150.
        float w = ps.x, h = ps.x / aspectRatio;
        if ((fit && h > ps.y) || (!fit && h < ps.y)) {
            h = ps.y;
            w = ps.y * aspectRatio;
        }
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->SetSize({w, h});
        rt->SetAnchoredPosition({0, 0});
        return;
    }
    }
}

void LayoutGroup::OnEnable() { Join(this); }
void LayoutGroup::OnDisable() { Leave(this); }
void ContentSizeFitter::OnEnable() { Join(this); }
void ContentSizeFitter::OnDisable() { Leave(this); }
void AspectRatioFitter::OnEnable() { Join(this); }
void AspectRatioFitter::OnDisable() { Leave(this); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) RebuildUnder(rect->gameObject());
}

void LayoutRebuilder::RebuildAll() { RebuildUnder(nullptr); }

void LayoutRebuilder::RebuildUnder(GameObject* root) {
    if (!Engine::Exists()) return;
    auto aspect = Collect<AspectRatioFitter>(root);
    auto fitters = Collect<ContentSizeFitter>(root);
    auto groups = Collect<LayoutGroup>(root);
    // A fitter measures its children, so theirs must be settled before it runs.
    std::stable_sort(fitters.begin(), fitters.end(),
                     [](auto* a, auto* b) { return Depth(a->gameObject()) > Depth(b->gameObject()); });  // children first
    // A group may resize its children, so a nested group needs its parent's pass done before it
    // divides its own rect.
    std::stable_sort(groups.begin(), groups.end(),
                     [](auto* a, auto* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });  // parents first
    for (auto* a : aspect) a->Rebuild();
    for (auto* f : fitters) f->Rebuild();
    for (auto* g : groups) g->Rebuild();
    for (auto* f : fitters) f->Rebuild();  // sizes that depend on what the groups placed
}

}  // namespace engine
