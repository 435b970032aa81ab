#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

// Lets a finger carry an object: grabbed where it was touched, it follows the first touch
// until the finger lifts.
class DragFingerMove : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Vec3 startPosition;  // grab offset: touch point minus the object's position
    bool IsDragging() const { return _isDragging; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    bool _isDragging = false;
};
