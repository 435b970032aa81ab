#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Root of a UI tree. Canvases are drawn by sortingOrder (higher on top); a nested canvas
// joins its parent's order unless it overrides sorting.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // kept for screens that name one; drawing is the same

    bool IsRootCanvas() const;
    // True when this canvas starts its own sorting slot (root or overriding).
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }
    Canvas* RootCanvas();
    int EffectiveSortingOrder();

    void Awake() override;
};

// Fades and gates a UI subtree. Nested groups multiply alpha and AND the flags, unless a
// group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined state of the groups above (and on) an object.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};

// Clips the drawing and hit testing of its descendants to its own rect (axis-aligned).
class RectMask2D : public Component {};

}  // namespace engine
