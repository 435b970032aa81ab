/*
 * Starts scene loads and unloads by name and keeps a count of the loads still running for each
 * name. Show raises the count, the load's completion callback lowers it, and IsLoading reads it,
 * so an additive request can be turned down while the scene is still on its way.
 */
#include "foundation/framework/BaseController.h"

#include <map>

#include "foundation/framework/EngineScoped.h"

namespace Keldrun {
namespace {
// Loads under way, per scene name; they end with their engine.
std::map<std::string, int>& Loading() {
    static EngineScoped<std::map<std::string, int>> loading;
    return loading.Get();
}
}  // namespace

void BaseController::ClearLoading() { Loading().clear(); }

bool BaseController::IsLoading(const std::string& sceneName) {
    auto it = Loading().find(sceneName);
    return it != Loading().end() && it->second > 0;
}

bool BaseController::Show(const std::string& sceneName, engine::LoadSceneMode mode, bool ignoreDuplicatedScenes) {
    if (sceneName.empty()) return false;
    if (mode == engine::LoadSceneMode::Additive && !ignoreDuplicatedScenes &&
        (engine::SceneManager::IsLoaded(sceneName) || IsLoading(sceneName)))
        return true;
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    if (op->IsDone()) return false;  // unknown scene: logged by the engine
    // A count rather than a flag: two overlapping loads of one scene make 2, the first completion
    // leaves 1, and the second erases the entry.
    ++Loading()[sceneName];
    op->OnCompleted([sceneName](engine::AsyncOperation&) {
        auto it = Loading().find(sceneName);
        if (it != Loading().end() && --it->second <= 0) Loading().erase(it);
    });
    return false;
}

void BaseController::Hide(const std::string& sceneName) {
    if (sceneName.empty()) return;
    engine::SceneManager::UnloadSceneAsync(sceneName);
}

}  // namespace Keldrun
