#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/ISelect.h"

namespace Keldrun {

// A colour swatch: tints its own image and swaps its parent frame's sprite when selected.
class SelectImageColorParentImage : public engine::Component, public ISelect {
public:
    int Id = 0;
    std::string SelectedParentSprite;
    std::string UnselectedParentSprite;
    engine::Ref<engine::Image> ParentImage;
    engine::Ref<engine::Image> _imageColor;  // the item's own image, taken by Prepare
    engine::Color SelectedColor = engine::Color::White();
    engine::Color UnselectedColor = engine::Color::White();

    void Awake() override { Prepare(); }
    void Prepare() override { _imageColor = GetComponent<engine::Image>(); }
    int GetId() override { return Id; }
    void Select() override { Apply(SelectedColor, SelectedParentSprite); }
    void UnSelect() override { Apply(UnselectedColor, UnselectedParentSprite); }
    engine::GameObject* GetGameObject() override { return gameObject(); }

private:
    void Apply(engine::Color color, const std::string& parentSprite) {
        if (auto* i = _imageColor.Get()) i->color = color;
        if (auto* p = ParentImage.Get()) p->sprite = parentSprite;
    }
};

}  // namespace Keldrun
