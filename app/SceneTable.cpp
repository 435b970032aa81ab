#include "app/SceneTable.h"

#include "app/GameScenes.h"
#include "engine/core/Engine.h"

void RegisterScenes() {
    RegisterGameScenes();
    engine::SceneManager::Register("Demo", [](engine::Scene&) { BuildDemoScene(); });
}

std::string DefaultScene() { return "Demo"; }
