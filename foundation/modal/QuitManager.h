#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Keldrun {

// Controller of the "PopUp_Quit" pop-up.
class QuitManager : public engine::Component {
public:
    // How the application ends; the app sets it (its main loop stops). Tests set their own.
    static inline std::function<void()> quitHook;

    // Ends the application through quitHook (a warning when none is set).
    void Quit();
    // Closes "PopUp_Quit" with the animated close.
    void Cancel();
};

}  // namespace Keldrun
