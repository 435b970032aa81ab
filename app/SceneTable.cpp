/*
 * Gathers the scene registrations behind one call, so that loading by name finds each scene's
 * build function, and names the default scene.
 */
#include "app/SceneTable.h"

#include "app/GameScenes.h"
#include "backend/startup/LogoController.h"
#include "engine/core/Engine.h"
#include "foundation/scenes/SceneNames.h"
#include "menus/MenuScenes.h"

void RegisterScenes() {
    RegisterGameScenes();
    engine::SceneManager::Register("Demo", [](engine::Scene&) { BuildDemoScene(); });
    MenuScenes::RegisterMenuScenes();
}

std::string DefaultScene() { return LogoController::SCENE_NAME; }
