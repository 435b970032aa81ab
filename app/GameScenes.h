#pragma once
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
