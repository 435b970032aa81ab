#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Graphic;

// One pointer's state as handlers see it. Object pointers are valid during the call only.
struct PointerEventData {
    Vec2 position;       // screen (reference canvas) units
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the last frame
    GameObject* pointerCurrentRaycast = nullptr;  // what is under the pointer now
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;            // the object being dragged
    Camera* camera = nullptr;                     // set when a world object was hit
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Focus (input fields): a press selects the nearest selectable under it, or clears the selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

// A graphic in draw order with the state its canvas groups and masks give it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // canvas units, when clipped
};

// Routes the primary pointer to UI graphics (by canvas sorting order, then hierarchy: later
// siblings on top) and then to world hit shapes through the main camera. Handlers bubble: an
// event goes to the nearest object from the hit upwards that has a handler for it.
class EventSystem {
public:
    // Installs the input and event hooks into the running engine (once per engine).
    static void Ensure();

    static std::vector<UiDrawItem> CollectUi();
    // Top-most UI raycast target under a screen point, or null.
    static GameObject* RaycastUi(Vec2 screen);
    // Top-most world hit shape under a screen point through the main camera, or null.
    static GameObject* RaycastWorld(Vec2 screen, Camera** camera = nullptr);
    static GameObject* Raycast(Vec2 screen, Camera** camera = nullptr);
    static bool IsPointerOverUi();

    static GameObject* CurrentSelected();
    static void SetSelected(GameObject* go);

    // Movement before a press turns into a drag (screen units).
    static inline float dragThreshold = 10;

    // One frame of pointer processing (the input hook runs it).
    static void Process();
};

// Nearest object from `go` upwards with an active handler of type H.
template <class H>
GameObject* FindHandlerObject(GameObject* go) {
    for (GameObject* g = go; g; g = g->Parent())
        for (H* h : g->GetComponents<H>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) return g;
    return nullptr;
}

}  // namespace engine
