#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace Keldrun {

// The shared look of dialogs and pop-ups: a white rounded card over a dimmed screen, a bold
// blue title, dark body text and large buttons.
struct DialogLook {
    static constexpr engine::Color DIM = {0.f, 0.f, 0.f, 0.62f};
    static constexpr engine::Color CARD = engine::Color::FromRgb(0xFFFFFF);
    static constexpr engine::Color TITLE = engine::Color::FromRgb(0x0F3F8C);
    static constexpr engine::Color BODY = engine::Color::FromRgb(0x26313F);
    static constexpr engine::Color SECONDARY = engine::Color::FromRgb(0x6B7A8F);
    static constexpr engine::Color DOT_EMPTY = engine::Color::FromRgb(0xC9D3E0);
    static constexpr float CARD_WIDTH = 920;
    static constexpr float CONTENT_WIDTH = 800;
    // Dialog scenes sit above the pop-up stack, whose canvases are numbered 100, 200, ...
    static constexpr int DIALOG_SORTING_ORDER = 3000;

    // A full-screen dim image that also swallows taps meant for the screen behind.
    static engine::Image* CreateDim(engine::GameObject* parent);
    // The card, centred; `height` 0 lets a layout group size it to its content.
    static engine::Image* CreateCard(engine::GameObject* parent, float height = 0);
    static engine::Text* CreateTitle(engine::GameObject* parent, const std::string& text);
    static engine::Text* CreateBody(engine::GameObject* parent, const std::string& text, float height = 0);
    static engine::Button* CreatePrimaryButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                               engine::Vec2 size = {640, 150});
    static engine::Button* CreateSecondaryButton(engine::GameObject* parent, const std::string& name,
                                                 const std::string& label, engine::Vec2 size = {640, 150});
    // A row that lays its children out side by side, centred, inside a vertical card.
    static engine::GameObject* CreateRow(engine::GameObject* parent, const std::string& name, float height, float spacing = 40);
    static engine::Text* LabelOf(engine::Button* button);
};

}  // namespace Keldrun
