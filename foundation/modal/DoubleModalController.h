/*
 * Declares the two-button dialog as a view that holds the scene's widgets and a controller that
 * fills them from a ModalStruct. The static calls open the scene by name; Initialize works on the
 * loaded copy through `view`.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/BaseController.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/ModalStruct.h"

namespace Keldrun {

// View of the two-button dialog.
class UIDoubleModal : public engine::Component {
public:
    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<engine::Button> buttonCancel;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Text> textButtonContinue;
    engine::Ref<engine::Text> textButtonCancel;
    Action OnClickContinue;
    Action OnClickCancel;

    // Both are read from the labels in Awake and used again when a record's button text is empty,
    // so one record's label does not linger into the next.
    std::string authoredContinueText;
    std::string authoredCancelText;
    void Awake() override;
};

// "DoubleModal": continue and cancel.
class DoubleModalController : public BaseDataController<ModalStruct> {
public:
    static constexpr const char* SCENE_NAME = "DoubleModal";

    // When this is unset, Initialize returns without binding any button.
    engine::Ref<UIDoubleModal> view;

    void Initialize(ModalStruct data) override;

    static void ShowModal(const ModalStruct& data);
    static void ShowError(int32_t errorCode, const std::string& errorMessage, Action onClickContinue, Action onClickCancel,
                          const std::string& title = GenericModalController::DEFAULT_ERROR_TITLE);
};

}  // namespace Keldrun
