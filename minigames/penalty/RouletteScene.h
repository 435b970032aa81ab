#pragma once
#include <string>
#include <vector>

#include "foundation/scenes/FadeManager.h"
#include "minigames/penalty/MinigameSceneStruct.h"

// The games the roulette spins, read from a JSON asset: {"games": [{"name", "scene",
// "available"}]} where "scene" is a scene name of `table`. Entries whose scene is not in the
// table are left out with a warning; a missing or broken file gives an empty list.
std::vector<MinigameSceneStruct> LoadRouletteEntries(const std::string& assetPath, const Keldrun::SceneTable& table);

// The "Roleta" scene: the curtain, the roulette panel with one row per entry, and the
// controller. Built over the quiz, so its canvas sorts above the quiz screens.
void BuildRouletteScene(const std::vector<MinigameSceneStruct>& entries);
