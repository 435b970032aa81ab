#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Text;

// The plain look every screen shares: the two sides' colours and readable neutrals.
struct Palette {
    static constexpr Color AZUL = Color::FromRgb(0x1E6FE8);
    static constexpr Color AZUL_DARK = Color::FromRgb(0x0F3F8C);
    static constexpr Color AMARELO = Color::FromRgb(0xFFC81E);
    static constexpr Color AMARELO_DARK = Color::FromRgb(0xB88A00);
    static constexpr Color BACKGROUND = Color::FromRgb(0x1E2A3A);
    static constexpr Color PANEL = Color::FromRgb(0x2C3E55);
    static constexpr Color TEXT = Color::FromRgb(0xFFFFFF);
    static constexpr Color TEXT_DARK = Color::FromRgb(0x1A1A1A);
    static constexpr Color RIGHT = Color::FromRgb(0x2DB84C);
    static constexpr Color WRONG = Color::FromRgb(0xE0413A);
};

// Builders for code-built screens. Each object gets a RectTransform placed at the parent's
// centre with the given size; callers adjust anchors afterwards.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vec2 size = {200, 200});
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize = 48,
                 Color color = Palette::TEXT, Vec2 size = {900, 120});
// A rounded button (at least 120 high: thumbs) with a bold centred label child named "Text".
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Color color = Palette::AZUL,
                     Vec2 size = {640, 150});

}  // namespace engine
