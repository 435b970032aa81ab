#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/BaseController.h"
#include "foundation/modal/ModalStruct.h"

namespace Keldrun {

// View of the one-button dialog.
class UIGenericModal : public engine::Component {
public:
    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Text> textButtonContinue;
    engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup;
    Action OnClickContinue;

    // The label as built, restored when a record brings no text of its own.
    std::string authoredContinueText;
    void Awake() override;
};

// The one-button dialog "GenericModal".
class GenericModalController : public BaseDataController<ModalStruct> {
public:
    static constexpr const char* SCENE_NAME = "GenericModal";
    static constexpr const char* DEFAULT_ERROR_TITLE = "OPS!";

    engine::Ref<UIGenericModal> view;

    void Initialize(ModalStruct data) override;

    static void ShowModal(const ModalStruct& data);
    // A backend error: the message is shown as typed (never read as markup).
    static void ShowError(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                          const std::string& title = DEFAULT_ERROR_TITLE);
    static void ShowError(const std::string& error, Action onClickContinue, const std::string& title = DEFAULT_ERROR_TITLE);

    // Shared with "GenericCloseModal": fills the view and binds continue to `sceneName`.
    static void ApplyOneButton(engine::Component& owner, UIGenericModal& view, const ModalStruct& data,
                               const std::string& sceneName);
    // The record of a ShowError call.
    static ModalStruct ErrorRecord(int32_t errorCode, const std::string& errorMessage, Action onClickContinue,
                                   const std::string& title);
};

// Binds a dialog button to run `action` and then, when `hide`, unload `sceneName`. Replaces
// the code-added listeners, so a dialog re-initialised n times still runs one action per tap.
void BindDialogButton(engine::Button* button, Action action, bool hide, const std::string& sceneName);

// Label text for a button: the record's text, or the authored one when that is empty.
inline std::string LabelOrAuthored(const std::string& given, const std::string& authored) {
    return given.empty() ? authored : given;
}

}  // namespace Keldrun
