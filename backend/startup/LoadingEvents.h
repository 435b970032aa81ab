#pragma once
#include <string>

#include "engine/core/SceneLoader.h"
#include "foundation/eventbus/EventBus.h"

// A request to load a scene; nothing in the game raises it.
class LoadingEvents : public GameEventBus::Events::EventBase {
public:
    LoadingEvents(std::string nextScene, engine::LoadSceneMode loadMode) : NextScene(std::move(nextScene)), LoadMode(loadMode) {}
    std::string NextScene;
    engine::LoadSceneMode LoadMode;
};
