/*
 * Connects the quit pop-up's two buttons to the application's quit hook and to the pop-up stack's
 * animated close.
 */
#include "foundation/modal/QuitManager.h"

#include "engine/core/Log.h"
#include "foundation/modal/ModalManager.h"

namespace Keldrun {

void QuitManager::Quit() {
    if (quitHook) quitHook();
    else engine::Log::Warning("[Quit] No quit hook set; the application keeps running");
}

void QuitManager::Cancel() { ModalManager::CloseModal(SceneName::PopUp_Quit); }

}  // namespace Keldrun
