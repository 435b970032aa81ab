#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/scenes/FadeManager.h"
#include "minigames/penalty/MinigameSceneStruct.h"

// The games the roulette spins, read from a JSON asset: {"games": [{"name", "scene",
// "available"}]} where "scene" is a scene name of `table`. Entries whose scene is not in the
// table are left out with a warning; a missing or broken file gives an empty list.
std::vector<MinigameSceneStruct> LoadRouletteEntries(const std::string& assetPath, const Keldrun::SceneTable& table);
// The same from a parsed document; mistyped members take their defaults, an entry without a
// text "scene" is left out, each with a log line naming `sourceName`.
std::vector<MinigameSceneStruct> RouletteEntriesFromJson(const nlohmann::json& j, const Keldrun::SceneTable& table,
                                                        const std::string& sourceName);

// The "Roleta" scene: the curtain, the roulette panel with one row per entry, and the
// controller. Built over the quiz, so its canvas sorts above the quiz screens.
void BuildRouletteScene(const std::vector<MinigameSceneStruct>& entries);
