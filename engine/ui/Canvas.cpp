/*
 * Resolves what a canvas or UI object inherits by walking up its parents: the root canvas, the
 * sorting order and the combined state of canvas groups. Nothing is cached, so reparenting or
 * changing a group shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    GameObject* p = gameObject()->Parent();
    // The search starts at the parent, so the canvas can't find itself.
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (!c->IsRootCanvas()) c = c->gameObject()->Parent()->GetComponentInParent<Canvas>();
    return c;
}

int Canvas::EffectiveSortingOrder() {
    // Ends at the root at the latest, since a root is also a sorting root.
    Canvas* c = this;
    while (!c->IsSortingRoot()) c = c->gameObject()->Parent()->GetComponentInParent<Canvas>();
    return c->sortingOrder;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    EventSystem::Ensure();
}

namespace {
template <class F>
void WalkGroups(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->Parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->Enabled()) continue;
            f(cg);
            // Stops only after this object's remaining groups are applied. A disabled group
            // neither contributes nor stops the walk.
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25.
    WalkGroups(go, [&](CanvasGroup* g) { a *= g->alpha; });
    return a;
}
bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](CanvasGroup* g) { on = on && g->interactable; });
    return on;
}
bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](CanvasGroup* g) { on = on && g->blocksRaycasts; });
    return on;
}

}  // namespace engine
