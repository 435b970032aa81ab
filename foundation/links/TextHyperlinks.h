#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

// Makes the <link="id"> runs of a label clickable: colours the link under the finger,
// reports a press by id, opens the id as a web page when the finger lifts on the same link,
// and shows used links in the used colours from then on.
class TextHyperlinks : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Text> textLabel;
    // None for an overlay canvas; else the canvas's camera, else the main camera.
    engine::Ref<engine::Camera> mainCamera;
    engine::Delegate<void(const std::string&)> OnClickedID;
    // Off: the owner handles OnClickedID itself (ids that are plain words, say).
    bool openUrlOnRelease = true;

    engine::Color hoveredColor = Rgba(0, 89, 255, 255);
    engine::Color pressedColor = Rgba(0, 0, 183, 255);
    engine::Color usedColor = Rgba(255, 0, 255, 255);
    engine::Color usedHoveredColor = Rgba(253, 94, 253, 255);
    engine::Color usedPressedColor = Rgba(207, 0, 207, 255);

    // What the link last coloured showed before (empty: the label's own colours).
    std::optional<engine::Color> startColors;
    std::map<int, bool> usedLinks;
    int hoveredLinkIndex = -1;
    int pressedLinkIndex = -1;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The link under a screen point, or -1.
    int LinkAt(engine::Vec2 screen) const;
    bool IsUsed(int linkIndex) const;
    // The colour this component gives a link now (empty: the label's own).
    std::optional<engine::Color> ShownColor(int linkIndex) const { return CurrentColor(linkIndex); }

private:
    static constexpr engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    // Colours a link and returns what it showed before.
    std::optional<engine::Color> ColorLink(int index, engine::Color color);
    void RestoreLink(int index, const std::optional<engine::Color>& saved);
    std::optional<engine::Color> CurrentColor(int index) const;
    std::map<int, engine::Color> shown;  // links coloured by this component
};
