#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Base of the controls: interactable flag (combined with the canvas groups above) and a
// colour tint of the target graphic for the pressed and disabled looks.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyTint();
    bool pressed = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // A press made in code: runs onClick when the button is active and interactable.
    void Click();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
