#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// The running engine: scene tree, time, routines and the frame loop. One at a time. Each job
// has its own header (SceneTree.h, SceneLoader.h, RoutineScheduler.h, FrameLoop.h); this one
// includes them all.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Runs one frame (see docs/ARCHITECTURE.md for the order).
    void Frame();

    TimeState& TimeData() { return time; }
    IClock& Clock() { return *clock; }
    bool Headless() const { return options.headless; }

    // Hook a system into a frame phase; runs in registration order. A hook may remove
    // itself or others while hooks run.
    HookHandle AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);
    // Called when the engine shuts down, before objects are destroyed.
    Event<>& ShuttingDown() { return shuttingDown; }
    bool IsShuttingDown() const { return shutting; }
    // Never reused, unlike the engine's address: systems keyed to an engine compare this.
    uint64_t Id() const { return id; }

    // State of a system outside the core (input, pointer, layout, audio, random source, text
    // measurer): made on first use and gone with this engine, so nothing carries over to
    // the next one.
    template <class T>
    T& Local() {
        auto& slot = locals[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The platform reports window focus and backgrounding; components hear it once per change.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPaused(bool paused);
    bool HasFocus() const { return focused; }
    bool ApplicationPaused() const { return appPaused; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders.count(name) > 0; }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene* s);
    Scene* PersistentScene() const { return persistentScene.get(); }
    // Where a parentless new object goes: the scene being built, else the active scene.
    Scene* CreationScene();
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Objects and lookups.
    void AdoptRoot(std::unique_ptr<GameObject> go, Scene* scene);
    void RequestDestroy(GameObject* go);
    void RequestDestroy(Component* c);
    void MakePersistent(GameObject* go);
    void OnActiveChanged(GameObject* go);
    void OnComponentAdded(Component* c);
    void OnComponentEnabledChanged(Component* c);
    // The tree's order changed (reparent, sibling move): the frame lists follow it.
    void OnHierarchyChanged() { orderDirty = true; }
    // Components on each frame list (enabled ones that override that callback).
    size_t PhaseListSize(ComponentPhase phase) const;
    template <class Fn>
    void ForEachObject(Fn&& fn, Scene* only = nullptr) const;
    std::vector<Scene*> ScenesForLookup() const;

    // Components added inside a construction scope get Awake/OnEnable when the outermost
    // scope ends, so builders can set fields and wire objects first (scene builds, templates).
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();
    bool Constructing() const { return constructionDepth > 0; }

    // Routines.
    Coroutine StartRoutine(Routine r, Component* owner);
    std::shared_ptr<RoutineState> StartRoutineState(Routine r, Component* owner, bool inheritOwner, RoutineState* parent);
    void StopRoutine(const std::shared_ptr<RoutineState>& s);
    void StopRoutinesOf(Component* owner);
    void StopRoutinesUnder(GameObject* root);
    size_t RoutineCount() const;

private:
    void RunHooks(FramePhase phase);
    void AdvanceSceneOperations();
    void ActivateLoad(const std::shared_ptr<AsyncOperation>& op);
    void FinishUnload(const std::shared_ptr<AsyncOperation>& op);
    void DestroySceneObjects(Scene* s);
    void StartPending();
    void EnterPhases(Component* c);
    void LeavePhases(Component* c);
    void SetEnableCalled(Component* c, bool on);
    void EnsureOrder();
    void RunPhase(int list, void (Component::*fn)());
    void RunRoutines(bool endOfFrame);
    bool WaitReady(const WaitSpec& w, bool endOfFrame) const;
    void Step(const std::shared_ptr<RoutineState>& s);
    void FinishRoutine(const std::shared_ptr<RoutineState>& s);
    void CompactRoutines();
    void RunDestroyCallbacks();
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void CallDisableDestroy(GameObject* go);
    void CallDisableDestroy(Component* c);
    void RefreshComponent(Component* c);
    void RefreshTree(GameObject* go);
    void PickActiveAfterUnload(Scene* leaving);

    EngineOptions options;
    std::shared_ptr<IClock> clock;
    TimeState time;
    double lastClock = 0;
    double fixedAccumulator = 0;

    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> persistentScene;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard;
    std::vector<std::unique_ptr<GameObject>> objectGraveyard;  // freed at the end of the frame
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;
    int nextSceneHandle = 1;
    std::vector<std::shared_ptr<AsyncOperation>> pendingOps;

    std::vector<Ref<GameObject>> pendingDestroyObjects;
    std::vector<GameObject*> destroyQueue;
    std::vector<std::pair<GameObject*, Component*>> componentDestroyQueue;

    std::vector<std::shared_ptr<RoutineState>> routines;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool dead = false;
    };
    // Boxed so a running hook stays put while others are added.
    std::vector<std::unique_ptr<Hook>> hooks;
    int nextHookId = 1;
    int hookWalks = 0;
    bool hookHoles = false;
    std::shared_ptr<Engine*> self;  // connections reach the engine through this
    std::map<std::type_index, std::shared_ptr<void>> locals;
    bool focused = true;
    bool appPaused = false;
    void Broadcast(void (Component::*fn)(bool), bool value);
    Event<> shuttingDown;
    bool shutting = false;
    uint64_t id = 0;
    int constructionDepth = 0;
    std::vector<Ref<Component>> deferredLifecycle;

    // Frame lists in tree order (Update, LateUpdate, FixedUpdate) and components waiting for
    // Start. Removal leaves a hole, filled at the next phase; members join at the end and the
    // lists are put back in tree order before the next phase walks them.
    std::vector<Component*> phaseLists[3];
    bool phaseHoles[3] = {false, false, false};
    std::vector<Component*> pendingStarts;
    bool orderDirty = false;
    uint64_t treeOrderBase = 0;
};

template <class Fn>
void Engine::ForEachObject(Fn&& fn, Scene* only) const {
    std::vector<GameObject*> stack;
    auto visitScene = [&](Scene* s) {
        for (auto* root : s->GetRootGameObjects()) stack.push_back(root);
    };
    if (only) visitScene(only);
    else
        for (Scene* s : ScenesForLookup()) visitScene(s);
    // Depth first, in sibling order.
    std::vector<GameObject*> order;
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->IsAlive()) continue;
        if (!fn(g)) return;
        auto kids = g->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace engine

// Lookups over the tree and construction scopes need the whole engine.
#include "engine/core/SceneTree.h"
