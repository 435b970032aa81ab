#include "foundation/raycast/BlockRaycastController.h"

#include "engine/core/Log.h"
#include "foundation/framework/DataController.h"
#include "foundation/raycast/BlockRaycastUI.h"

using namespace engine;

namespace {
bool Loaded() { return SceneManager::IsLoaded(BlockRaycastController::SCENE_NAME); }
bool Loading() { return Keldrun::BaseController::IsLoading(BlockRaycastController::SCENE_NAME); }
}  // namespace

bool BlockRaycastController::IsOpenOrPending() { return Loaded() || Loading(); }

void BlockRaycastController::OnDestroy() {
    // The blocker a close was waiting for went before it started (a single load replaced the
    // screens): that close is done, and must not shut the next blocker.
    if (opened || !pendingClose) return;
    BlockRaycastStruct stale = std::move(*pendingClose());
    pendingClose().reset();
    stale.OnClose();
}

void BlockRaycastController::Show(const BlockRaycastStruct& data) {
    if (!data.Close) {
        BaseDataController::Show(data, SCENE_NAME, LoadSceneMode::Additive);
        return;
    }
    if (Loaded()) {
        BaseDataController::Show(data, SCENE_NAME, LoadSceneMode::Additive);
    } else if (Loading()) {
        // Keep the open record in the store for the starting blocker; the close follows it.
        if (pendingClose) {
            Delegate<void()> first = pendingClose->OnClose, second = data.OnClose;
            pendingClose->OnClose = [first, second] {
                first();
                second();
            };
        } else {
            pendingClose = data;
        }
    } else {
        data.OnClose();
    }
}

void BlockRaycastController::Open(const std::string& message, bool hideLoading) {
    BlockRaycastStruct data;
    data.Message = message;
    data.HideLoading = hideLoading;
    Show(data);
}

void BlockRaycastController::Close(Delegate<void()> onClose) {
    BlockRaycastStruct data;
    data.Close = true;
    data.OnClose = std::move(onClose);
    Show(data);
}

void BlockRaycastController::Start() {
    Initialize(Keldrun::DataController::Get<BlockRaycastStruct>());
    if (pendingClose && opened) {
        BlockRaycastStruct close = std::move(*pendingClose());
        pendingClose().reset();
        Initialize(std::move(close));
    }
}

void BlockRaycastController::Initialize(BlockRaycastStruct data) {
    BlockRaycastUI* ui = uiBlockRaycast.Get();
    if (!data.Close) {
        opened = true;
        if (ui) ui->Initialize(data);
        return;
    }
    closeActions.push_back(data.OnClose);
    if (!opened || !ui) {
        // A close record reached a blocker that was never opened (shown through the generic
        // show): nothing would ever close it, so it goes at once.
        RunCloseActions();
        return;
    }
    ui->Close(Delegate<void()>::Bind(this, &BlockRaycastController::RunCloseActions));
}

void BlockRaycastController::RunCloseActions() {
    // Every close asked of this blocker runs its action once, then the scene goes.
    std::vector<Delegate<void()>> actions;
    actions.swap(closeActions);
    for (auto& a : actions) a();
    Hide(SCENE_NAME);
}
