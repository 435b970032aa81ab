#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/scenes/FadeManager.h"

// The authored table from SceneName to scene names, in table order.
const Keldrun::SceneTable& GameSceneTable();
// Scenes loaded by name only (no SceneName value).
const std::vector<std::string>& NamedOnlyScenes();
// The long-lived managers of the run; they stand in the first scene.
void CreatePersistentManagers();
// The game-server connection and the room roster, with the online hooks of the match.
void CreateOnlineManagers();
// Registers every scene of the table (a placeholder where the screen is not built yet).
void RegisterGameScenes();
// Set when the player chose to leave the game.
bool AppQuitRequested();
// The state a headless single-player run starts from, as the matchmaking screen leaves it:
// a seeded random source, the event system, every scene, the persistent managers, the main
// controller (the player named `playerName`) and the bot's name drawn.
void SetUpHeadlessSinglePlayer(uint32_t seed, const std::string& playerName = "Jogador Azul");
