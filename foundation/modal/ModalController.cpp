/*
 * Ties one pop-up scene to the open and close events. The first open event it accepts sets
 * `thisSceneName`, and from then on that value decides which events it answers. The work goes to
 * ModalUI, or straight to the completion when there is none, so the sender's callback is still
 * reached.
 */
#include "foundation/modal/ModalController.h"

#include "foundation/framework/DataEvent.h"

namespace Keldrun {

void ModalController::OnEnable() {
    DataEvent::Register<Keldrun::OpenModalStruct>(
        DataEvent::Handler<Keldrun::OpenModalStruct>::Bind(this, &ModalController::OpenModalStruct));
    DataEvent::Register<CloseModalStruct>(DataEvent::Handler<CloseModalStruct>::Bind(this, &ModalController::OnCloseModal));
}

void ModalController::OnDisable() {
    // The handler must name the same object and method as in OnEnable to match the registered one.
    DataEvent::Unregister<Keldrun::OpenModalStruct>(
        DataEvent::Handler<Keldrun::OpenModalStruct>::Bind(this, &ModalController::OpenModalStruct));
    DataEvent::Unregister<CloseModalStruct>(DataEvent::Handler<CloseModalStruct>::Bind(this, &ModalController::OnCloseModal));
}

void ModalController::OpenModalStruct(const Keldrun::OpenModalStruct& parameters) {
    if (thisSceneName != SceneName::None && thisSceneName != parameters.modalSceneName) return;
    thisSceneName = parameters.modalSceneName;
    if (auto* ui = modalUI.Get()) ui->OpenModal(ModalUI_Parameters{parameters.OnComplete});
    else parameters.OnComplete();
}

void ModalController::OnCloseModal(const CloseModalStruct& parameters) {
    if (thisSceneName == SceneName::None || thisSceneName != parameters.modalSceneName) return;
    // The claim is dropped before the close starts, so a second close event for this pop-up is
    // ignored.
    thisSceneName = SceneName::None;
    if (auto* ui = modalUI.Get()) ui->CloseModal(parameters.OnComplete);
    else parameters.OnComplete();
}

}  // namespace Keldrun
