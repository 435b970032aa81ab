#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

// On/off control; a tap flips it. `graphic` (the check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override { UpdateGraphic(); }
    void OnPointerClick(PointerEventData& e) override;

private:
    void UpdateGraphic();
    bool isOn = false;
};

// A value between minValue and maxValue (either may be negative); dragging along the rect
// sets it. fillRect stretches to the value, handleRect sits at it.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override { FollowPointer(e.position); }
    void OnDrag(PointerEventData& e) override { FollowPointer(e.position); }

private:
    float Clamped(float v) const;
    void FollowPointer(Vec2 screen);
    void UpdateVisuals();
    float value = 0;
};

}  // namespace engine
