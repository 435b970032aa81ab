/*
 * Colours the links of a text label as they are hovered, pressed and used, and can open a link's
 * id as a URL on release. LateUpdate follows the pointer, while the pointer handlers track the
 * press and mark links used. They share one saved colour, startColors, which belongs to the link
 * in hoveredLinkIndex and is put back when the pointer leaves it.
 */
#include "foundation/links/TextHyperlinks.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/links/UrlOpener.h"

using namespace engine;

void TextHyperlinks::Awake() {
    textLabel = Ref<Text>(GetComponent<Text>());
    if (auto* t = textLabel.Get()) {
        t->raycastTarget = true;  // presses on the label reach this component
        Canvas* canvas = t->canvas();
        if (canvas && canvas->RootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay)
            mainCamera = canvas->RootCanvas()->worldCamera ? canvas->RootCanvas()->worldCamera : Ref<Camera>(Camera::Main());
    }
}

int TextHyperlinks::LinkAt(Vec2 screen) const {
    // The label hit-tests in screen units whatever camera draws its canvas.
    Text* t = textLabel.Get();
    return t ? t->FindLinkAt(screen) : -1;
}

bool TextHyperlinks::IsUsed(int linkIndex) const {
    auto it = usedLinks.find(linkIndex);
    return it != usedLinks.end() && it->second;
}

std::optional<Color> TextHyperlinks::CurrentColor(int index) const {
    auto it = shown.find(index);
    if (it == shown.end()) return std::nullopt;
    return it->second;
}

// Returns the colour this component had set before, or nullopt if it had set none; RestoreLink
// takes that same value to undo the change.
std::optional<Color> TextHyperlinks::ColorLink(int index, Color color) {
    std::optional<Color> before = CurrentColor(index);
    if (auto* t = textLabel.Get()) t->SetLinkColor(index, color);
    shown[index] = color;
    return before;
}

void TextHyperlinks::RestoreLink(int index, const std::optional<Color>& saved) {
    if (auto* t = textLabel.Get()) t->SetLinkColor(index, saved);
    if (saved) shown[index] = *saved;
    else shown.erase(index);
}

void TextHyperlinks::LateUpdate() {
    int link = LinkAt(Input::MousePosition());
    // Stopping here while the link is unchanged keeps startColors from being overwritten with the
    // hover colour.
    if (link == hoveredLinkIndex) return;
    if (hoveredLinkIndex >= 0) RestoreLink(hoveredLinkIndex, startColors);
    if (link < 0) {
        hoveredLinkIndex = -1;
        return;
    }
    hoveredLinkIndex = link;
    // True when the pointer is dragged off a held link and back onto it, which then shows its
    // pressed colour again.
    bool pressed = link == pressedLinkIndex;
    Color c = IsUsed(link) ? (pressed ? usedPressedColor : usedHoveredColor) : (pressed ? pressedColor : hoveredColor);
    startColors = ColorLink(link, c);
}

void TextHyperlinks::OnPointerDown(PointerEventData& e) {
    int link = LinkAt(e.position);
    if (link < 0) {
        pressedLinkIndex = -1;
        return;
    }
    pressedLinkIndex = link;
    Text* t = textLabel.Get();
    std::string id = t ? t->LinkId(link) : std::string();
    Ref<TextHyperlinks> self(this);
    OnClickedID(id);
    // The click handler may destroy this component or change the pressed link, so both are checked
    // before any member is used further.
    if (!self || pressedLinkIndex != link) return;
    auto saved = ColorLink(link, IsUsed(link) ? usedPressedColor : pressedColor);
    // On a link already hovered, saved is just the hover colour, so startColors keeps the earlier
    // one. A press without a prior hover takes saved instead.
    if (link != hoveredLinkIndex) {
        if (hoveredLinkIndex >= 0) RestoreLink(hoveredLinkIndex, startColors);
        startColors = saved;
    }
    hoveredLinkIndex = link;
}

void TextHyperlinks::OnPointerUp(PointerEventData& e) {
    int link = LinkAt(e.position);
    int pressed = pressedLinkIndex;
    // Cleared before the checks below, so a release away from the link ends the press too, without
    // marking anything used.
    pressedLinkIndex = -1;
    if (pressed < 0 || link != pressed) return;
    ColorLink(link, usedHoveredColor);
    startColors = usedColor;  // shows once the finger leaves it
    hoveredLinkIndex = link;
    usedLinks[link] = true;
    if (!openUrlOnRelease) return;
    Text* t = textLabel.Get();
    if (t) UrlOpener::Open(t->LinkId(link));
}
