/*
 * Declares a tab that a SelectableGroup drives through ISelect: the group compares GetId with the
 * chosen id and calls Select or UnSelect.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/ISelect.h"

namespace Keldrun {

// A main-menu tab: selected shows its label and backdrop and lifts its icon.
class SelectTabMenu : public engine::Component, public ISelect {
public:
    // Anchored y of the icon while selected; unselected returns it to 0, not to its authored
    // height.
    static constexpr float ICON_LIFT = 28;
    static constexpr float MOVE_TIME = 0.3f;

    int Id = 0;
    engine::Ref<engine::GameObject> BackgroundActive;
    engine::Ref<engine::GameObject> TextActive;
    engine::Ref<engine::RectTransform> RectIcon;

    void Prepare() override {}
    int GetId() override { return Id; }
    void Select() override;
    void UnSelect() override;
    engine::GameObject* GetGameObject() override { return gameObject(); }

private:
    void Show(bool selected);
};

}  // namespace Keldrun
