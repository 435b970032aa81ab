/*
 * Runs the one-button dialog with an extra close button, leaving the shared part to
 * GenericModalController and binding close itself.
 */
#include "foundation/modal/GenericCloseModalController.h"

namespace Keldrun {

void GenericCloseModalController::Initialize(ModalStruct data) {
    UIGenericCloseModal* v = view.Get();
    if (!v) return;
    // Passing this scene's own name makes continue hide this dialog, not "GenericModal"; the
    // layout coroutine runs on this controller.
    GenericModalController::ApplyOneButton(*this, *v, data, SCENE_NAME);
    v->OnClickClose = nullptr;
    BindDialogButton(v->buttonClose.Get(), nullptr, true, SCENE_NAME);
}

void GenericCloseModalController::ShowModal(const ModalStruct& data) {
    Show(data, SCENE_NAME, engine::LoadSceneMode::Additive);
}

void GenericCloseModalController::ShowError(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                                            const std::string& title) {
    ShowModal(GenericModalController::ErrorRecord(errorCode, errorMessage, std::move(onClickContinue), title));
}

void GenericCloseModalController::ShowError(const std::string& error, Action onClickContinue, const std::string& title) {
    // This overload has no error code to pass on, so the record carries 0.
    ShowModal(GenericModalController::ErrorRecord(0, error, std::move(onClickContinue), title));
}

}  // namespace Keldrun
