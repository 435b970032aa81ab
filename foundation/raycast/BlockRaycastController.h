#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/framework/BaseController.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/raycast/BlockRaycastStruct.h"

class BlockRaycastUI;

// The loading blocker: a full-screen layer with a message and a spinner, shown additively
// over the current screen while a long step runs, and closed by a second record.
class BlockRaycastController : public Keldrun::BaseDataController<BlockRaycastStruct> {
public:
    using BlockRaycastStruct = ::BlockRaycastStruct;
    static constexpr const char* SCENE_NAME = "BlockRaycast";

    engine::Ref<BlockRaycastUI> uiBlockRaycast;

    // The way in for both records. An open loads "BlockRaycast" (or reaches the open one).
    // A close reaches the open blocker; while the blocker is still loading it is applied right
    // after the open; with no blocker at all it just runs OnClose and loads nothing.
    static void Show(const BlockRaycastStruct& data);
    static void Open(const std::string& message = "", bool hideLoading = false);
    static void Close(engine::Delegate<void()> onClose = {});
    // Whether a blocker is loaded or loading.
    static bool IsOpenOrPending();
    // Forgets a close waiting for a load.
    static void ResetPending() { pendingClose().reset(); }

    void Initialize(BlockRaycastStruct data) override;
    void OnDestroy() override;

protected:
    void Start() override;

private:
    void RunCloseActions();

    // Lives as long as the engine, like the blocker it waits for.
    static inline Keldrun::EngineStatic<BlockRaycastController, std::optional<BlockRaycastStruct>> pendingClose;
    bool opened = false;
    std::vector<engine::Delegate<void()>> closeActions;
};
