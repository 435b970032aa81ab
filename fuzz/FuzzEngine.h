#pragma once
// A headless engine for the targets whose reader runs inside a scene or a component: made once
// and kept for the whole run, as the game keeps its own.
#include "app/HeadlessEngine.h"
#include "engine/core/Scene.h"

namespace fuzz {

inline HeadlessEngine& Engine() {
    static HeadlessEngine* headless = [] {
        auto* h = new HeadlessEngine;
        engine::Log::SetConsoleEnabled(false);
        engine::SceneManager::Register("Fuzz Empty", [](engine::Scene&) {});
        return h;
    }();
    return *headless;
}

// Steps `frames` frames of `dt` seconds of game time.
inline void Frames(int frames, double dt = 1.0 / 30.0) {
    for (int i = 0; i < frames; ++i) Engine().Frame(dt);
}

// Loads `scene` alone, steps `frames`, then loads an empty scene so nothing carries over.
inline void PlayScene(const std::string& scene, int frames) {
    engine::SceneManager::LoadSceneAsync(scene);
    Frames(frames);
    engine::SceneManager::LoadSceneAsync("Fuzz Empty");
    Frames(4);
}

}  // namespace fuzz
