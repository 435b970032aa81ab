#pragma once
#include "engine/core/Component.h"
#include "foundation/modal/ModalStruct.h"
#include "foundation/modal/ModalUI.h"

namespace Keldrun {

// Sits in every pop-up scene of the stack. It claims the first open event it receives
// (or one for the pop-up it already holds) and answers the close event of its pop-up.
class ModalController : public engine::Component {
public:
    engine::Ref<ModalUI> modalUI;
    SceneName thisSceneName = SceneName::None;  // None = unclaimed

    // Registered through this virtual slot, so an override is what receives the event.
    virtual void OpenModalStruct(const Keldrun::OpenModalStruct& parameters);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseModal(const Keldrun::CloseModalStruct& parameters);
};

}  // namespace Keldrun
