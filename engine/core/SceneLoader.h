#pragma once
// Scene loading: the registry of scene builders, asynchronous loads and unloads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Scene.h"

namespace engine {

// A pending scene load or unload. Progress stops at 0.9 while activation is held.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool on) { allowActivation = on; }
    const std::string& SceneName() const { return sceneName; }
    bool IsUnload() const { return unload; }
    // Called once when the operation is done; runs at once if it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class Engine;
    void Finish();
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    float progress = 0;
    bool done = false;
    bool failed = false;
    bool allowActivation = true;
    Scene* target = nullptr;  // for unloads
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scene registry and loading; forwards to the running engine.
class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the most recently loaded copy; returns null when none is loaded or it is already unloading.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static bool IsLoaded(const std::string& name);
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> GetLoadedScenes();
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* s);

    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    static Event<const std::string&>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();
};

}  // namespace engine
