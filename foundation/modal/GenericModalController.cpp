/*
 * Fills and opens the one-button dialog, and supplies the record building and button binding that
 * the other modal controllers reuse. A ShowError call becomes a record through ErrorRecord,
 * ShowModal loads the scene with it, and Initialize hands it to ApplyOneButton. That writes the
 * texts, starts the layout refresh and binds the button.
 */
#include "foundation/modal/GenericModalController.h"

#include "engine/core/Engine.h"

namespace Keldrun {
namespace {

constexpr const char* SAD_FACE = "<sprite=9> ";

// The layout is switched off and on once the text has settled, as the dialog always did.
engine::Routine RefreshLayout(engine::Ref<engine::VerticalLayoutGroup> layout) {
    co_await engine::WaitForSecondsRealtime(0.05);
    // The dialog may be gone after the wait, so the reference is looked up again here.
    if (auto* l = layout.Get()) {
        l->SetEnabled(false);
        l->SetEnabled(true);
    }
}

}  // namespace

void UIGenericModal::Awake() {
    // Taken before ApplyOneButton first replaces the label; later the original could not be read
    // back.
    if (auto* t = textButtonContinue.Get()) authoredContinueText = t->GetText();
}

void GenericModalController::Initialize(ModalStruct data) {
    if (auto* v = view.Get()) ApplyOneButton(*this, *v, data, SCENE_NAME);
}

void GenericModalController::ApplyOneButton(engine::Component& owner, UIGenericModal& view, const ModalStruct& data,
                                            const std::string& sceneName) {
    if (auto* t = view.textTitle.Get()) t->SetText(data.showCharacterSad ? SAD_FACE + data.Title : data.Title);
    if (auto* d = view.textDescription.Get()) {
        std::string text = data.Description;
        // Each pass sets a string one space longer than the last: "Hi", "Hi " and so on, so the
        // description ends with three trailing spaces.
        for (int i = 0; i < 4; ++i) {
            d->SetText(text);
            text += " ";
        }
    }
    if (view.verticalLayoutGroup) owner.StartCoroutine(RefreshLayout(view.verticalLayoutGroup));
    if (auto* label = view.textButtonContinue.Get())
        label->SetText(LabelOrAuthored(data.OnClickContinueText, view.authoredContinueText));

    view.OnClickContinue = data.OnClickContinue;
    BindDialogButton(view.buttonContinue.Get(), data.OnClickContinue, !data.CloseWhenClickButton, sceneName);
}

void BindDialogButton(engine::Button* button, Action action, bool hide, const std::string& sceneName) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // The captures are copies, because the listener runs long after the record and the caller's
    // string are gone.
    button->onClick.AddListener([action, hide, sceneName] {
        // The action runs first, before the dialog's scene is asked to unload.
        action();
        if (hide) BaseController::Hide(sceneName);
    });
}

void GenericModalController::ShowModal(const ModalStruct& data) {
    Show(data, SCENE_NAME, engine::LoadSceneMode::Additive);
}

ModalStruct GenericModalController::ErrorRecord(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                                                const std::string& title) {
    ModalStruct data;
    data.Title = title;
    // Escaped here, so callers pass the raw message; escaping it beforehand would show the
    // escapes.
    data.Description = engine::Text::EscapeMarkup(errorMessage);
    data.ErrorCode = errorCode;
    data.OnClickContinue = std::move(onClickContinue);
    return data;
}

void GenericModalController::ShowError(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                                       const std::string& title) {
    ShowModal(ErrorRecord(errorCode, errorMessage, std::move(onClickContinue), title));
}

void GenericModalController::ShowError(const std::string& error, Action onClickContinue, const std::string& title) {
    ShowModal(ErrorRecord(0, error, std::move(onClickContinue), title));
}

}  // namespace Keldrun
