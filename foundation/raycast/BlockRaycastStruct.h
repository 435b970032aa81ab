#pragma once
#include <string>

#include "engine/core/Delegate.h"

// Start record of the loading blocker (also reachable as BlockRaycastController::BlockRaycastStruct).
struct BlockRaycastStruct {
    // false opens the blocker; true asks the open one to close.
    bool Close = false;
    // Shown under the spinner; empty keeps the authored text.
    std::string Message;
    // Run once the blocker has closed.
    engine::Delegate<void()> OnClose;
    // No spinner, and the close does not wait for the close animation.
    bool HideLoading = false;
};
