#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Text;

// Builders for code-built screens. Each object gets a RectTransform placed at the parent's
// centre with the given size; callers adjust anchors afterwards.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vec2 size = {200, 200});
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize = 48,
                 Color color = Color::White(), Vec2 size = {900, 120});
// A rounded button (at least 120 high: thumbs) with a bold centred label child named "Text",
// dark on a light colour and white on any other.
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Color color, Vec2 size = {640, 150});

}  // namespace engine
