/*
 * Builds the pieces of a dialog from the shared sizes and colours, each under the parent the
 * caller passes. A dialog is put together by creating the dim first, then the card, then the
 * title, body and buttons as children of the card, whose vertical layout stacks them. Nothing is
 * kept between calls, so the caller holds the returned pointers.
 */
#include "foundation/modal/DialogLook.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"

namespace Keldrun {

using engine::RectTransform;

engine::Image* DialogLook::CreateDim(engine::GameObject* parent) {
    engine::Image* dim = engine::CreateImage(parent, "Dim", DIM);
    RectTransform::Of(dim->gameObject())->Stretch();
    return dim;
}

engine::Image* DialogLook::CreateCard(engine::GameObject* parent, float height) {
    // With no height given, 600 is just the starting size; the fitter added below then sets the
    // real one.
    engine::Image* card = engine::CreateImage(parent, "Panel", CARD, {CARD_WIDTH, height > 0 ? height : 600});
    card->shape = engine::ImageShape::Rounded;
    card->cornerRadius = 44;
    auto* layout = card->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The two 60s taken from CARD_WIDTH leave 920 - 120 = 800, which is CONTENT_WIDTH; change the
    // three together.
    layout->padding = {60, 60, 70, 64};
    layout->spacing = 44;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    if (height <= 0) {
        auto* fit = card->gameObject()->AddComponent<engine::ContentSizeFitter>();
        fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    return card;
}

engine::Text* DialogLook::CreateTitle(engine::GameObject* parent, const std::string& text) {
    engine::Text* t = engine::CreateText(parent, "Title", text, 66, TITLE, {CONTENT_WIDTH, 96});
    t->bold = true;
    // A long title may shrink from 66 down to 40 to stay inside its fixed 96-high box.
    t->autoSize = true;
    t->fontSizeMin = 40;
    return t;
}

engine::Text* DialogLook::CreateBody(engine::GameObject* parent, const std::string& text, float height) {
    engine::Text* t = engine::CreateText(parent, "Description", text, 48, BODY, {CONTENT_WIDTH, height > 0 ? height : 120});
    t->lineSpacing = 1.15f;
    // The two modes exclude each other: without a height the box grows with the text at size 48,
    // with one the box stays and the text shrinks, to 30 at the least.
    if (height <= 0) {
        auto* fit = t->gameObject()->AddComponent<engine::ContentSizeFitter>();
        fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    } else {
        t->autoSize = true;
        t->fontSizeMin = 30;
    }
    return t;
}

engine::Button* DialogLook::CreatePrimaryButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                                engine::Vec2 size) {
    return engine::CreateButton(parent, name, label, Keldrun::Palette::AZUL, size);
}

engine::Button* DialogLook::CreateSecondaryButton(engine::GameObject* parent, const std::string& name,
                                                  const std::string& label, engine::Vec2 size) {
    return engine::CreateButton(parent, name, label, SECONDARY, size);
}

engine::GameObject* DialogLook::CreateRow(engine::GameObject* parent, const std::string& name, float height, float spacing) {
    engine::GameObject* row = engine::CreateUiObject(name, parent);
    RectTransform::Of(row)->sizeDelta = {CONTENT_WIDTH, height};
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    return row;
}

engine::Text* DialogLook::LabelOf(engine::Button* button) {
    if (!button) return nullptr;
    // The label is found by the child name "Text", so renaming that child makes this return null,
    // as a null button does.
    engine::GameObject* label = button->gameObject()->FindChild("Text");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace Keldrun
