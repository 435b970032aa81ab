#include "app/SceneTable.h"

#include "engine/core/Engine.h"

void RegisterScenes() {
    engine::SceneManager::Register("Demo", [](engine::Scene&) { BuildDemoScene(); });
}

std::string DefaultScene() { return "Demo"; }
