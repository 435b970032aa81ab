#include "app/SceneTable.h"

#include "app/GameScenes.h"
#include "app/LobbyStandIn.h"
#include "backend/startup/LogoController.h"
#include "engine/core/Engine.h"
#include "foundation/scenes/SceneNames.h"
#include "menus/MenuScenes.h"

void RegisterScenes() {
    RegisterGameScenes();
    engine::SceneManager::Register("Demo", [](engine::Scene&) { BuildDemoScene(); });
    MenuScenes::RegisterMenuScenes();
    // Until matchmaking exists, the lobby starts a bot match.
    engine::SceneManager::Register(LobbyStandIn::SCENE_NAME, [](engine::Scene&) { BuildLobbyStandIn(); });
}

std::string DefaultScene() { return LogoController::SCENE_NAME; }
