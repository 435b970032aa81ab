#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Drags a content rect inside a viewport (this object's rect unless set). The drag
// handlers are virtual so snapping lists can extend them.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<Vec2> onValueChanged;      // normalized position

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

    bool IsDragging() const { return dragging; }
    Vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    // 0 = left / bottom, 1 = right / top; 0 when the content fits.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 n);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

protected:
    RectTransform* View();
    // Content bounds in the viewport's local space, and the viewport's own rect.
    void Bounds(Rect& contentRect, Rect& viewRect);
    void MoveContent(Vec2 anchored);
    Vec2 ClampOffset();

    bool dragging = false;
    Vec2 pointerStart;  // viewport local
    Vec2 contentStart;
    Vec2 velocity;
    Vec2 lastPosition;
};

}  // namespace engine
