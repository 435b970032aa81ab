// The roulette's game list (assets/minigames/roulette.json).
#include "app/GameScenes.h"
#include "fuzz/FuzzSupport.h"
#include "minigames/penalty/RouletteScene.h"

// The input replaces the scratch copy of the roulette list, which is then loaded against the
// game's own scene table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::WriteAsset("minigames/roulette.json", fuzz::AsText(data, size));
    (void)LoadRouletteEntries("minigames/roulette.json", GameSceneTable());
    return 0;
}
