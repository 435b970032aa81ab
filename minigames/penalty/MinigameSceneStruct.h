#pragma once
#include <string>

#include "foundation/scenes/SceneName.h"

// One roulette entry: the label shown and the scene it loads. An entry that is not
// `available` (its game is not built yet) still spins past, but is never the pick.
struct MinigameSceneStruct {
    std::string minigameName;
    Keldrun::SceneName minigameScene = Keldrun::SceneName::None;
    bool available = true;
};
