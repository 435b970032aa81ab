#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Keldrun {

// Data event of the panel header; nothing raises it yet.
struct PanelHeaderStruct {};

// Header of a menu panel: points label and settings button (which clicks).
class Prefab_Panel_Header : public engine::Component {
public:
    engine::Ref<engine::Text> textPoints;
    engine::Ref<engine::Button> buttonSettings;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize() {}

private:
    void OnPanelHeader(const PanelHeaderStruct&) {}
};

}  // namespace Keldrun
