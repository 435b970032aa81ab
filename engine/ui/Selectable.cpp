/*
 * Tracks the pressed state of a control and writes the matching colour into its target graphic's
 * tint. Pointer events update the tint at once, and Button adds a click that code and pointer
 * share.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyTint();
}

// Refreshed each frame because interactable and the canvas groups can change without any event
// here.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic.Get()) g->tint = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace engine
