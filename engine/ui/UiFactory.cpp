/*
 * Builds ready-made UI objects in code: canvases, images, text labels and buttons. The builders
 * each create a UI object under the given parent, set up its components and return the main one,
 * so callers can go on adjusting it. The button builder composes the image and text builders, and
 * picks a label colour from the brightness of its background.
 */
#include "engine/ui/UiFactory.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas* CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* go = CreateUiObject(name, parent);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // A nested canvas must override sorting for its own order to count, and it fills its parent; a
    // root canvas needs neither.
    if (parent) {
        c->overrideSorting = true;
        RectTransform::Of(go)->Stretch();
    }
    return c;
}

Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vec2 size) {
    GameObject* go = CreateUiObject(name, parent);
    RectTransform::Of(go)->sizeDelta = size;
    auto* img = go->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Color color, Vec2 size) {
    GameObject* go = CreateUiObject(name, parent);
    RectTransform::Of(go)->sizeDelta = size;
    auto* t = go->AddComponent<Text>();
    // The text is read as markup here, and so are button labels; outside text must go through
    // Text::EscapeMarkup first.
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

namespace {
// Near-black reads on light buttons, white on the rest.
constexpr Color LABEL_ON_LIGHT = Color::FromRgb(0x1A1A1A);
// Yellow (1, 1, 0) has luma 0.9278 and gets the dark label; pure red has 0.2126 and gets white.
// Exactly 0.7 also gets white, and alpha plays no part.
constexpr float LIGHT_LUMA = 0.7f;
float Luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Color color, Vec2 size) {
    if (size.y < 120) size.y = 120;
    Image* bg = CreateImage(parent, name, color, size);
    bg->shape = ImageShape::Rounded;
    bg->cornerRadius = 36;
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(bg);
    Text* t = CreateText(bg->gameObject(), "Text", label, 56, Luma(color) > LIGHT_LUMA ? LABEL_ON_LIGHT : Color::White(), size);
    t->bold = true;
    RectTransform::Of(t->gameObject())->Stretch(16, 8, 16, 8);
    return b;
}

}  // namespace engine
