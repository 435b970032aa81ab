#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "foundation/scenes/SceneName.h"

namespace Keldrun {

// Callbacks of the dialogs and pop-ups. A bound member is skipped once its object is gone.
using Action = engine::Delegate<void()>;

// Start record of the generic dialogs.
struct ModalStruct {
    std::string Title;
    std::string Description;
    int32_t ErrorCode = 0;  // carried with backend errors; no dialog shows it
    Action OnClickContinue;
    Action OnClickCancel;
    std::string OnClickContinueText;  // empty keeps the authored label
    std::string OnclickCancelText;    // empty keeps the authored label
    bool showCharacterSad = false;    // prefixes the title with the sad face
    bool CloseWhenClickButton = false;  // true keeps the dialog open after continue
    std::vector<std::string> ListDescription;  // pages of the paged dialog
};

// Data events of the pop-up stack.
struct OpenModalStruct {
    SceneName modalSceneName = SceneName::None;
    Action OnComplete;
};
struct CloseModalStruct {
    SceneName modalSceneName = SceneName::None;
    Action OnComplete;
};
struct ModalUI_Parameters {
    Action OnComplete;
};

}  // namespace Keldrun
