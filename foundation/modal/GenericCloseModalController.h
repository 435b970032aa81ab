#pragma once
#include "foundation/modal/GenericModalController.h"

namespace Keldrun {

// View of the one-button dialog with a close button.
class UIGenericCloseModal : public UIGenericModal {
public:
    engine::Ref<engine::Button> buttonClose;
    Action OnClickClose;
};

// "GenericCloseModal": as "GenericModal", plus a close button that only hides the dialog.
class GenericCloseModalController : public BaseDataController<ModalStruct> {
public:
    static constexpr const char* SCENE_NAME = "GenericCloseModal";

    engine::Ref<UIGenericCloseModal> view;

    void Initialize(ModalStruct data) override;

    static void ShowModal(const ModalStruct& data);
    static void ShowError(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                          const std::string& title = GenericModalController::DEFAULT_ERROR_TITLE);
    static void ShowError(const std::string& error, Action onClickContinue,
                          const std::string& title = GenericModalController::DEFAULT_ERROR_TITLE);
};

}  // namespace Keldrun
