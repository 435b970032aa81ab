#pragma once

// Scene builders of the bubbles round (register them under these names).
namespace BubblesScenes {
inline constexpr const char* SINGLE_PLAYER_SCENE = "S_Minigame - Bolhas";
inline constexpr const char* TUTORIAL_SCENE = "BolhaTutorial";
inline constexpr const char* ROUND_ASSET = "minigames/bubbles_round.json";

// The offline round: header, timer, points bar, nine spawn areas, the bot and the hostess.
void BuildSinglePlayerScene();
// The ten-second overlay that explains the round.
void BuildTutorialScene();
// Registers both builders with the engine.
void Register();
}  // namespace BubblesScenes
