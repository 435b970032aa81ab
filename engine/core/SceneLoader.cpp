// Scene loading: the pending operations, single and additive loads, unloads.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternal.h"

namespace engine {

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }

// Only queues the load; AdvanceSceneOperations does the work. An unregistered name returns an
// operation that is already done and failed, so a handler added to it afterwards runs at once.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->mode = mode;
    if (!builders.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        op->failed = true;
        op->Finish();
        return op;
    }
    pendingOps.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
    Scene* target = nullptr;
    // Newest copy first. Copies already unloading fail IsLoaded and are passed over.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if ((*it)->name == name && (*it)->IsLoaded()) {
            target = it->get();
            break;
        }
    if (!target) return nullptr;
    // Set now, not when the unload runs: with two copies loaded, two calls in a row pick the newer
    // and then the older, and a third returns null.
    target->unloading = true;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->unload = true;
    op->target = target;
    pendingOps.push_back(op);
    return op;
}

void Engine::AdvanceSceneOperations() {
    // Operations requested during this pass wait for the next frame.
    auto ops = pendingOps;
    // With loadFrames at 3 the progress goes 0.3, 0.6, 0.9 in three passes, and the scene is
    // activated in the fourth at the earliest.
    float step = 0.9f / float(options.loadFrames);
    std::vector<std::shared_ptr<AsyncOperation>> keep;
    for (auto& op : ops) {
        // A single load activated earlier in this pass may have finished unloads that are still in
        // the copied list.
        if (op->done) continue;
        if (op->unload) {
            FinishUnload(op);
            continue;
        }
        // The tolerance accepts a sum that rounding left just short of 0.9, which would otherwise
        // cost another pass.
        if (op->progress < 0.9f - 1e-6f) {
            op->progress = std::min(0.9f, op->progress + step);
            keep.push_back(op);
            continue;
        }
        if (!op->allowActivation) {
            keep.push_back(op);
            continue;
        }
        ActivateLoad(op);
    }
    // Keep ops that were added while we ran.
    for (auto& op : pendingOps)
        if (std::find(ops.begin(), ops.end(), op) == ops.end()) keep.push_back(op);
    pendingOps = std::move(keep);
}

// Hands the active role to the first other loaded scene, or to none. It runs while the leaving
// scene is still whole, so handlers of the change event can still look into it.
void Engine::PickActiveAfterUnload(Scene* leaving) {
    if (activeScene != leaving) return;
    Scene* next = nullptr;
    for (auto& s : scenes)
        if (s.get() != leaving && s->IsLoaded()) {
            next = s.get();
            break;
        }
    Scene* prev = activeScene;
    activeScene = next;
    if (prev != next) activeSceneChanged.Invoke(prev, next);
}

void Engine::FinishUnload(const std::shared_ptr<AsyncOperation>& op) {
    Scene* s = op->target;
    auto it = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
    // The scene has already left the list, so the operation just completes, without a
    // sceneUnloaded event.
    if (it == scenes.end()) {
        op->progress = 1;
        op->Finish();
        return;
    }
    PickActiveAfterUnload(s);
    DestroySceneObjects(s);
    std::string name = s->name;
    s->loaded = false;
    // Searched again, because callbacks run by DestroySceneObjects may have changed the list and
    // made the first iterator invalid.
    auto pos = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
    // Parked instead of freed, so pointers to the scene stay valid for the handlers called below.
    sceneGraveyard.push_back(std::move(*pos));
    scenes.erase(pos);
    sceneUnloaded.Invoke(name);
    op->progress = 1;
    op->Finish();
}

// Puts the new scene in the list, clears the old ones out for a single load, then runs the
// builder, the deferred lifecycle calls, sceneLoaded and finally the completion handlers. The
// scene does not count as loaded until its builder has returned.
void Engine::ActivateLoad(const std::shared_ptr<AsyncOperation>& op) {
    auto scene = std::make_unique<Scene>();
    scene->name = op->sceneName;
    scene->handle = nextSceneHandle++;
    Scene* raw = scene.get();
    Scene* prevActive = activeScene;
    if (op->mode == LoadSceneMode::Single) {
        // Everything but persistent objects goes; pending unloads of those scenes are moot.
        std::vector<Scene*> old;
        // A snapshot taken before the new scene is added, so the loops below touch neither it nor
        // scenes that callbacks add.
        for (auto& s : scenes) old.push_back(s.get());
        // The new scene is active before the old ones go, so objects made by their handlers
        // land in it and the change event never names a dead scene.
        scenes.push_back(std::move(scene));
        activeScene = raw;
        if (prevActive != activeScene) activeSceneChanged.Invoke(prevActive, activeScene);
        for (Scene* s : old) {
            s->unloading = true;
            DestroySceneObjects(s);
        }
        // Scenes leave the list only after the objects of all of them have had their callbacks.
        // Names are gathered here so that sceneUnloaded is raised once every old scene is gone.
        std::vector<std::string> names;
        for (Scene* s : old) {
            auto pos = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
            names.push_back(s->name);
            s->loaded = false;
            sceneGraveyard.push_back(std::move(*pos));
            scenes.erase(pos);
        }
        // Index walk: a completion handler may queue more operations.
        for (size_t i = 0; i < pendingOps.size(); ++i) {
            auto other = pendingOps[i];
            if (other->unload && !other->done && std::find(old.begin(), old.end(), other->target) != old.end()) {
                other->progress = 1;
                other->Finish();
            }
        }
        for (auto& n : names) sceneUnloaded.Invoke(n);
    } else {
        scenes.push_back(std::move(scene));
        // An additive load takes the active role only when nobody holds it.
        if (!activeScene) activeScene = raw;
        if (prevActive != activeScene) activeSceneChanged.Invoke(prevActive, activeScene);
    }

    // Remembered so that a load activated while another scene is being built gives the outer one
    // back.
    Scene* prevBuilding = buildingScene;
    buildingScene = raw;
    // Holds back Awake and OnEnable until the builder has put its objects together.
    BeginConstruction();
    try {
        builders[op->sceneName](*raw);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + op->sceneName + "' failed to build: " + e.what());
    }
    // Restored before the deferred callbacks, so root objects made in Awake go to the active
    // scene, which after an additive load may not be this one.
    buildingScene = prevBuilding;
    // Set before EndConstruction, so Awake and OnEnable already see a loaded scene.
    raw->loaded = true;
    EndConstruction();
    op->progress = 1;
    sceneLoaded.Invoke(raw, op->mode);
    op->Finish();
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        if (s->IsLoaded()) out.push_back(s.get());
    return out;
}

std::vector<Scene*> Engine::ScenesForLookup() const {
    std::vector<Scene*> out;
    // Tests loaded rather than IsLoaded, so a scene waiting for its unload can still be searched,
    // as can the one being built. The persistent scene comes last.
    for (auto& s : scenes)
        if (s->loaded || s.get() == buildingScene) out.push_back(s.get());
    out.push_back(persistentScene.get());
    return out;
}

bool Engine::SetActiveScene(Scene* s) {
    if (!s || !s->IsLoaded() || s->persistent) return false;
    // Choosing the current scene again succeeds without raising the event.
    if (s == activeScene) return true;
    Scene* prev = activeScene;
    activeScene = s;
    activeSceneChanged.Invoke(prev, s);
    return true;
}

// ---------------------------------------------------------------- AsyncOperation

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done) fn(*this);
    else completed.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
    // Set first, so a handler that calls OnCompleted again has its function run at once.
    done = true;
    // Moved out so that each handler runs once and no handler can change the list being walked.
    auto list = std::move(completed);
    completed.clear();
    for (auto& fn : list) fn(*this);
}

// ---------------------------------------------------------------- Scene / SceneManager

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    // Dead roots stay in the list until they are freed, so they are left out here.
    std::vector<GameObject*> out;
    for (auto& r : roots)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { Engine::Current().RegisterScene(name, std::move(builder)); }
bool SceneManager::IsRegistered(const std::string& name) { return Engine::Current().IsRegistered(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Engine::Current().LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return Engine::Current().UnloadSceneAsync(name);
}
bool SceneManager::IsLoaded(const std::string& name) { return GetSceneByName(name) != nullptr; }
Scene* SceneManager::GetSceneByName(const std::string& name) {
    // Gives the earliest listed copy, whereas UnloadSceneAsync takes the latest.
    for (Scene* s : Engine::Current().LoadedScenes())
        if (s->Name() == name) return s;
    return nullptr;
}
std::vector<Scene*> SceneManager::GetLoadedScenes() { return Engine::Current().LoadedScenes(); }
Scene* SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* s) { return Engine::Current().SetActiveScene(s); }
Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return Engine::Current().sceneLoaded; }
Event<const std::string&>& SceneManager::SceneUnloaded() { return Engine::Current().sceneUnloaded; }
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() { return Engine::Current().activeSceneChanged; }

}  // namespace engine
