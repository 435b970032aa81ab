#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "foundation/raycast/BlockRaycastStruct.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

// The loading blocker's view: message, spinner and the open / idle / close animation.
class BlockRaycastUI : public engine::Component {
public:
    engine::Ref<engine::Text> textMessage;
    // Has a bool "Close"; raises "Loop" on reaching its idle loop and "Finish" when closed.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> modalLoading;

    engine::Delegate<void()> _onClose;
    bool _onUserClose = false;
    bool _onIdleLoop = false;
    bool _forceClose = false;

    // Opens: applies the record and starts the close watcher.
    void Initialize(const BlockRaycastStruct& data);
    // Asks for the close; `onFinish` runs once the blocker has closed.
    void Close(engine::Delegate<void()> onFinish);
    void SetReadyLoop() { _onIdleLoop = true; }
    void OnFinishAnimation() { RunOnClose(); }

private:
    engine::Routine CloseWatcher();
    // `_onClose` runs at most once: a forced close can be followed by the animation's end.
    void RunOnClose();
    engine::Coroutine watcher;
};
