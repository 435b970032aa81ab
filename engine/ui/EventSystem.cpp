/*
 * Turns the frame's pointer input into handler calls on game objects. Ensure hooks Process into
 * the input phase; Process raycasts on press and release, and the press stores its targets in a
 * per-engine PointerState that later frames use for drag, release and click. Raycasts try the UI
 * first, using the draw list from CollectUi backwards, then the world shapes. Handlers can destroy
 * objects or change the selection, so targets are kept as Ref and looked up again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Lives from press to release, except `hooked` and `selected`, which outlast it. The press, click
// and drag targets are separate because each may be a different ancestor of the object hit.
struct PointerState {
    bool hooked = false;
    Ref<GameObject> press, click, drag, selected;
    Ref<Camera> pressCamera;
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
};

// Each engine has its own; without one, reads see a blank state.
PointerState& P() {
    if (Engine::Exists()) return Engine::Current().Local<PointerState>();
    static PointerState none;
    // Wiped on each call, so writes made without an engine don't carry over.
    none = PointerState{};
    return none;
}

// Calls `fn` on every active handler H of `go` (a handler may destroy things, so each call
// re-checks liveness).
template <class H, class F>
void Execute(GameObject* go, F&& fn) {
    if (!go) return;
    Ref<GameObject> keep(go);
    // The targets are collected before any call, because a handler may add or remove components
    // while the list is being walked.
    std::vector<Ref<Component>> targets;
    for (H* h : go->GetComponents<H>())
        if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) targets.emplace_back(c);
    for (auto& t : targets) {
        if (!keep || !t) continue;
        if (auto* h = dynamic_cast<H*>(t.Get()); h && t->IsActiveAndEnabled()) fn(*h);
    }
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that don't overlap give zero width or height, never a negative one. For example, x 0
    // to 100 with x 60 to 160 leaves x 60, width 40.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct WalkState {
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
};

// Appends graphics parent first, then children in order, so later items draw on top. `st` is
// passed by value: what a group or mask changes reaches its descendants but not its siblings.
void Walk(GameObject* go, GameObject* root, WalkState st, int order, std::vector<UiDrawItem>& out) {
    if (!go->ActiveSelf() || !go->IsAlive()) return;
    // The root is exempt, as it would otherwise end its own walk at once.
    if (go != root)
        if (auto* c = go->GetComponent<Canvas>(); c && c->Enabled() && c->IsSortingRoot()) return;  // its own slot
    for (auto* g : go->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->ignoreParentGroups) {
            // Replaces what was inherited instead of multiplying: under a parent at 0.5, a group
            // at 0.8 gives 0.8, not 0.4.
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->Enabled())
        if (auto* rt = RectTransform::Of(go)) {
            Rect r = rt->WorldRect();
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
        }
    for (auto* g : go->GetComponents<Graphic>())
        if (g->Enabled()) out.push_back({g, order, st.alpha, st.blocks, st.clipped, st.clip});
    for (auto* ch : go->Children()) Walk(ch, root, st, order, out);
}

}  // namespace

void EventSystem::Ensure() {
    if (P().hooked || !Engine::Exists()) return;
    Input::EnsureHooked();  // input state first, then the pointer events that read it
    // The flag is stored with the engine's own state, so a new engine gets its own hook.
    P().hooked = true;
    Engine& e = Engine::Current();
    e.AddHook(FramePhase::Input, [] { EventSystem::Process(); });
}

std::vector<UiDrawItem> EventSystem::CollectUi() {
    std::vector<UiDrawItem> out;
    if (!Engine::Exists()) return out;
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->IsSortingRoot()) roots.push_back(c);
    // Stable, so canvases with equal order keep the order they were found in.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        GameObject* go = c->gameObject();
        GameObject* parent = go->Parent();
        // The walk starts at the canvas itself, so alpha and blocking from the groups above must
        // be fed in here.
        WalkState st{parent ? CanvasGroup::AlphaAt(parent) : 1.f, parent ? CanvasGroup::BlocksRaycastsAt(parent) : true, false, {}};
        if (parent)  // an overriding canvas still honours masks above it
            for (GameObject* g = parent; g; g = g->Parent())
                if (auto* m = g->GetComponent<RectMask2D>(); m && m->Enabled())
                    if (auto* rt = RectTransform::Of(g)) {
                        st.clip = st.clipped ? Intersect(st.clip, rt->WorldRect()) : rt->WorldRect();
                        st.clipped = true;
                    }
        Walk(go, go, st, c->sortingOrder, out);
    }
    return out;
}

GameObject* EventSystem::RaycastUi(Vec2 screen) {
    auto items = CollectUi();
    // Last drawn is top-most, so the first hit from the back wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (it->graphic->RaycastHit(screen)) return it->graphic->gameObject();
    }
    return nullptr;
}

GameObject* EventSystem::RaycastWorld(Vec2 screen, Camera** cameraOut) {
    Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    Vec2 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (IWorldHitShape* s : FindObjectsOfType<IWorldHitShape>()) {
        auto* c = dynamic_cast<Component*>(s);
        if (!c || !s->HitTestWorld(w)) continue;
        int order = s->HitOrder();
        // With >=, a later shape of equal order replaces an earlier one.
        if (!best || order >= bestOrder) {
            best = c->gameObject();
            bestOrder = order;
        }
    }
    // Set only on a world hit; a UI hit leaves the caller's camera untouched.
    if (best && cameraOut) *cameraOut = cam;
    return best;
}

GameObject* EventSystem::Raycast(Vec2 screen, Camera** camera) {
    if (GameObject* ui = RaycastUi(screen)) return ui;
    return RaycastWorld(screen, camera);
}

bool EventSystem::IsPointerOverUi() { return RaycastUi(Input::MousePosition()) != nullptr; }

GameObject* EventSystem::CurrentSelected() { return P().selected.Get(); }

void EventSystem::SetSelected(GameObject* go) {
    PointerState& s = P();
    if (s.selected.Get() == go) return;
    GameObject* old = s.selected.Get();
    // Stored before the callbacks, so a handler asking for the selection already sees the new one.
    s.selected = Ref<GameObject>(go);
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else; then this object gets no OnSelect.
    if (go && s.selected.Get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    // Layout must be current before the raycasts below test rects.
    LayoutRebuilder::RebuildAll();
    PointerState& s = P();
    PointerEventData e;
    e.position = Input::MousePosition();
    e.delta = Input::PointerDelta();

    if (Input::GetMouseButtonDown()) {
        Camera* cam = nullptr;
        GameObject* hit = Raycast(e.position, &cam);
        e.pointerCurrentRaycast = hit;
        e.pressPosition = e.position;
        e.camera = cam;
        e.eligibleForClick = true;
        s.pressPosition = e.position;
        s.pressCamera = Ref<Camera>(cam);
        s.dragging = false;
        s.eligibleForClick = true;
        GameObject* down = FindHandlerObject<IPointerDownHandler>(hit);
        Ref<GameObject> clickObj(FindHandlerObject<IPointerClickHandler>(hit));
        Ref<GameObject> dragObj(FindHandlerObject<IDragHandler>(hit));
        // An object that handles only the start of a drag can still be the drag target.
        if (!dragObj) dragObj = Ref<GameObject>(FindHandlerObject<IBeginDragHandler>(hit));
        // Without a down handler, the click target counts as pressed, so it still gets
        // OnPointerUp.
        e.pointerPress = down ? down : clickObj.Get();
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        s.press = Ref<GameObject>(down ? down : clickObj.Get());
        s.click = clickObj;
        s.drag = dragObj;
        SetSelected(FindHandlerObject<ISelectHandler>(hit));
    }

    e.pressPosition = s.pressPosition;
    e.camera = s.pressCamera.Get();
    // Includes the release frame, so movement in that last frame still reaches the drag target.
    bool pressed = Input::GetMouseButton() || Input::GetMouseButtonUp();
    if (pressed && s.drag) {
        e.pointerDrag = s.drag.Get();
        e.pointerPress = s.press.Get();
        // With the default threshold of 10, a press at (100, 100) starts dragging at (106, 108),
        // exactly 10 away. That frame sends OnBeginDrag only; OnDrag follows in later frames that
        // have movement.
        if (!s.dragging && Vec2::Distance(e.position, s.pressPosition) >= dragThreshold) {
            s.dragging = true;
            e.dragging = true;
            Execute<IBeginDragHandler>(s.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // If one object takes both press and drag, it stays pressed and can still be clicked
            // on release.
            if (s.press.Get() != s.drag.Get()) {
                // The press turns into a drag elsewhere: the pressed object lets go, no click.
                Execute<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                s.press.Reset();
                s.eligibleForClick = false;
            }
        } else if (s.dragging && (e.delta.x != 0 || e.delta.y != 0)) {
            e.dragging = true;
            Execute<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }

    if (Input::GetMouseButtonUp()) {
        GameObject* under = Raycast(e.position);
        e.pointerCurrentRaycast = under;
        e.pointerPress = s.press.Get();
        e.eligibleForClick = s.eligibleForClick;
        e.dragging = s.dragging;
        Execute<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickUnder = FindHandlerObject<IPointerClickHandler>(under);
        // A click needs press and release to resolve to the same click handler object, though the
        // graphics hit may be different children of it.
        if (s.eligibleForClick && s.click && clickUnder == s.click.Get()) {
            e.clickCount = 1;
            Execute<IPointerClickHandler>(clickUnder, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
        // Comes after up and click, and only if a drag really began. The Ref is tested again
        // because those handlers may have destroyed the target.
        if (s.dragging && s.drag) {
            e.pointerDrag = s.drag.Get();
            Execute<IEndDragHandler>(s.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
        // Cleared last, since the calls above still read these fields.
        s.press.Reset();
        s.click.Reset();
        s.drag.Reset();
        s.dragging = false;
        s.eligibleForClick = false;
    }
}

}  // namespace engine
