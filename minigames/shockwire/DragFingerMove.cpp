/*
 * Stores the finger's offset from the object on press, then places the object at touch minus
 * offset on later frames until release.
 */
#include "minigames/shockwire/DragFingerMove.h"

#include "engine/input/Input.h"
#include "engine/ui/Camera.h"

void DragFingerMove::OnPointerDown(engine::PointerEventData&) {
    auto* cam = engine::Camera::Main();
    if (!cam || engine::Input::TouchCount() == 0) return;
    engine::Vec3 touch = cam->ScreenToWorldPoint(engine::Vec3(engine::Input::GetTouch(0).position));
    touch.z = 0;
    // Touch at x 5 on an object at 3 stores 2; a finger at 9 then puts it at 7.
    startPosition = touch - gameObject()->localPosition;
    _isDragging = true;
}

void DragFingerMove::OnPointerUp(engine::PointerEventData&) { _isDragging = false; }

void DragFingerMove::Update() {
    if (!_isDragging || engine::Input::TouchCount() == 0) return;
    auto* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Vec2 touch = engine::Input::GetTouch(0).position;
    engine::Vec3 p = cam->ScreenToWorldPoint({touch.x, touch.y, 1}) - startPosition;
    gameObject()->localPosition = {p.x, p.y, 0};
}
