#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"

namespace engine {

// The reference canvas every screen is authored for (portrait phone).
inline constexpr float REFERENCE_WIDTH = 1080.f;
inline constexpr float REFERENCE_HEIGHT = 1920.f;

// Rectangle layout of a UI object inside its parent's rect. The pivot's place in the parent
// is kept in the object's localPosition (so moving the transform and moving the anchored
// position agree); rotation and scale come from the object's transform. Canvas space is
// the reference canvas in its units, origin lower left, y up — the same as screen space.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    static RectTransform* Of(const GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    float AnchoredX() { return AnchoredPosition().x; }
    float AnchoredY() { return AnchoredPosition().y; }
    void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

    // Distances of the lower-left / upper-right corners from their anchors.
    Vec2 OffsetMin();
    Vec2 OffsetMax();
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    // Shorthands for builders.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Fill the parent with insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size at an anchor point, pivot at the same point.
    void Place(Vec2 anchor, Vec2 anchoredPos, Vec2 size);
    void SetSize(Vec2 size);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // Rect in local space, relative to the pivot.
    Rect GetRect();
    Vec2 Size() { Rect r = GetRect(); return {r.w, r.h}; }

    float Rotation() const;
    void SetRotation(float degrees);

    // Local space -> canvas space, through every parent's transform.
    Affine2 LocalToCanvas();
    // Corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]);
    Rect WorldRect();  // axis-aligned bounds in canvas space
    Vec2 WorldCenter();
    bool ContainsScreenPoint(Vec2 screen);
    Vec2 ScreenToLocal(Vec2 screen);

    // Recomputes localPosition from the anchors (and takes over a direct transform move).
    void Sync();

private:
    Rect ParentRect();
    bool IsRootCanvas() const;
    Vec2 AnchorReference(const Rect& parent) const;

    Vec2 anchored{0, 0};
    Vec2 lastLocal{0, 0};
    bool synced = false;
};

// A new object with a RectTransform under `parent`.
GameObject* CreateUiObject(std::string name, GameObject* parent = nullptr);

}  // namespace engine
