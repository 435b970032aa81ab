#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Keldrun {

// Press feedback of a button: shrinks while held, and a loading look that swaps the label
// for a spinner object.
class PressButtonAnimation : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Button> _button;  // taken from the same object when it starts
    float downScale = 0.9f;
    float transitionTime = 0.1f;
    engine::Ref<engine::GameObject> loadingGO;
    engine::Ref<engine::GameObject> textGO;

    void Start() override { _button = GetComponent<engine::Button>(); }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Shows loadingGO exactly when `value` and textGO exactly when not (each when assigned).
    void SetLoading(bool value);

private:
    void ScaleTo(float s);
};

}  // namespace Keldrun
