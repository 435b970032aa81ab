/*
 * Fills the two-button dialog from a record and opens its scene. ShowError builds a record and
 * passes it to ShowModal, which loads the scene additively; Initialize then writes the texts and
 * binds both buttons.
 */
#include "foundation/modal/DoubleModalController.h"

namespace Keldrun {

void UIDoubleModal::Awake() {
    // Must run before Initialize overwrites the labels, or the built texts are lost as fallbacks.
    if (auto* t = textButtonContinue.Get()) authoredContinueText = t->GetText();
    if (auto* t = textButtonCancel.Get()) authoredCancelText = t->GetText();
}

void DoubleModalController::Initialize(ModalStruct data) {
    UIDoubleModal* v = view.Get();
    if (!v) return;
    if (auto* t = v->textTitle.Get()) t->SetText(data.Title);
    if (auto* d = v->textDescription.Get()) d->SetText(data.Description);
    if (auto* t = v->textButtonContinue.Get()) t->SetText(LabelOrAuthored(data.OnClickContinueText, v->authoredContinueText));
    if (auto* t = v->textButtonCancel.Get()) t->SetText(LabelOrAuthored(data.OnclickCancelText, v->authoredCancelText));
    v->OnClickContinue = data.OnClickContinue;
    v->OnClickCancel = data.OnClickCancel;

    BindDialogButton(v->buttonContinue.Get(), data.OnClickContinue, !data.CloseWhenClickButton, SCENE_NAME);
    // Cancel hides the dialog whatever the record says, after running its action.
    BindDialogButton(v->buttonCancel.Get(), data.OnClickCancel, true, SCENE_NAME);
}

void DoubleModalController::ShowModal(const ModalStruct& data) {
    Show(data, SCENE_NAME, engine::LoadSceneMode::Additive);
}

void DoubleModalController::ShowError(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                                      Action onClickCancel, const std::string& title) {
    ModalStruct data = GenericModalController::ErrorRecord(errorCode, errorMessage, std::move(onClickContinue), title);
    // ErrorRecord takes just the continue action, so cancel is added to the finished record.
    data.OnClickCancel = std::move(onClickCancel);
    ShowModal(data);
}

}  // namespace Keldrun
