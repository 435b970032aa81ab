// The bubbles round's settings (assets/minigames/bubbles_round.json): the round built and
// played for a few seconds.
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"
#include "minigames/bubbles/BubblesScenes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        fuzz::Engine();
        BubblesScenes::Register();
        return true;
    }();
    (void)registered;
    fuzz::WriteAsset(BubblesScenes::ROUND_ASSET, fuzz::AsText(data, size));
    fuzz::PlayScene(BubblesScenes::SINGLE_PLAYER_SCENE, 90);
    return 0;
}
