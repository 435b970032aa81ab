#include "app/SceneTable.h"

#include "app/GameScenes.h"
#include "app/StartMenu.h"
#include "backend/startup/LogoController.h"
#include "engine/core/Engine.h"
#include "foundation/scenes/SceneNames.h"

void RegisterScenes() {
    RegisterGameScenes();
    engine::SceneManager::Register("Demo", [](engine::Scene&) { BuildDemoScene(); });
    engine::SceneManager::Register(START_MENU_SCENE, [](engine::Scene&) { BuildStartMenu(); });
    // Until the main menu exists, leaving a match comes back to the start screen.
    engine::SceneManager::Register(Keldrun::SceneNames::Of(Keldrun::SceneName::MainMenu), [](engine::Scene&) { BuildStartMenu(); });
}

std::string DefaultScene() { return LogoController::SCENE_NAME; }
