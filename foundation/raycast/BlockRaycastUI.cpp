/*
 * Applies the opening record and holds back a close until it has been asked for and the idle loop
 * reached, in either order. The close action then runs when the animation ends, or at once if
 * loading was hidden.
 */
#include "foundation/raycast/BlockRaycastUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

using namespace engine;

void BlockRaycastUI::Initialize(const BlockRaycastStruct& data) {
    if (data.HideLoading) {
        if (auto* spinner = modalLoading.Get()) spinner->SetActive(false);
        // Counts the idle loop as reached, so the close doesn't wait for the fade-in.
        _onIdleLoop = true;
        _forceClose = true;
    }
    if (!data.Message.empty())
        if (auto* t = textMessage.Get()) t->SetText(data.Message);
    // A second open of the same blocker keeps one watcher, so the close runs once.
    StopCoroutine(watcher);
    watcher = StartCoroutine(CloseWatcher());
}

void BlockRaycastUI::Close(Delegate<void()> onFinish) {
    _onClose = std::move(onFinish);
    _onUserClose = true;
}

Routine BlockRaycastUI::CloseWatcher() {
    co_await WaitUntil([this] { return _onUserClose && _onIdleLoop; });
    if (auto* a = animator.Get()) a->SetBool("Close", true);
    if (_forceClose) RunOnClose();
}

void BlockRaycastUI::RunOnClose() {
    // Emptied before the call, so a later animation end can't run the same action again.
    Delegate<void()> action = std::move(_onClose);
    _onClose = {};
    action();
}
