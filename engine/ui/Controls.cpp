/*
 * Holds the behaviour of toggles and sliders. Pointer input and code both go through the notifying
 * setters, which store the value, refresh the visuals and then invoke the listeners. The
 * WithoutNotify variants skip that last step.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    UpdateGraphic();
    // Runs last, so listeners see the new state, and setting the same state again from one returns
    // early.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamped(v);
    // Compared after clamping and rounding, so with whole numbers a drag within one step notifies
    // nobody.
    if (c == value) return;
    value = c;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed range works: from 10 to 0, a value of 2.5
    // gives 0.75.
    if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e.position);
}

void Slider::FollowPointer(Vec2 screen) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->GetRect();
    Vec2 l = rt->ScreenToLocal(screen);
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // Measured from the rect's left or bottom edge; a rect without size gives 0.
    float n = horizontal ? (r.w > 0 ? (l.x - r.x) / r.w : 0) : (r.h > 0 ? (l.y - r.y) / r.h : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(Clamp01(n));
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* f = fillRect.Get()) {
        // Resets both anchors first, so a changed direction leaves no old edge behind. At 0.25,
        // left to right fills x from 0 to 0.25 and right to left from 0.75 to 1.
        f->anchorMin = {0, 0};
        f->anchorMax = {1, 1};
        if (horizontal) {
            if (reversed) f->anchorMin.x = 1 - n;
            else f->anchorMax.x = n;
        } else {
            if (reversed) f->anchorMin.y = 1 - n;
            else f->anchorMax.y = n;
        }
        f->Sync();
    }
    if (RectTransform* h = handleRect.Get()) {
        float at = reversed ? 1 - n : n;
        // Only the anchors on the sliding axis move; the other axis keeps its layout.
        if (horizontal) h->anchorMin.x = h->anchorMax.x = at;
        else h->anchorMin.y = h->anchorMax.y = at;
        h->Sync();
    }
}

}  // namespace engine
