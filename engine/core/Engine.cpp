#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
TimeState g_noEngineTime;
}  // namespace

// ---------------------------------------------------------------- Engine

Engine::Engine(EngineOptions opts) : options(std::move(opts)) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    self = std::make_shared<Engine*>(this);
    static uint64_t nextId = 1;
    id = nextId++;
    clock = options.clock ? options.clock : std::make_shared<SteadyClock>();
    Preferences::SetStore(options.preferences ? options.preferences : std::make_shared<MemoryPreferenceStore>());
    MainThreadDispatcher::SetQueue(std::make_shared<MainThreadQueue>());
    persistentScene = std::make_unique<Scene>();
    persistentScene->name = "DontDestroyOnLoad";
    persistentScene->persistent = true;
    persistentScene->loaded = true;
    persistentScene->handle = nextSceneHandle++;
    if (options.loadFrames < 1) options.loadFrames = 1;
    lastClock = clock->Now();
}

Engine::~Engine() {
    shutting = true;
    shuttingDown.Invoke();
    self.reset();
    for (auto& r : routines) {
        r->done = r->stopped = true;
        if (r->handle && !r->running) r->handle.destroy();
        r->handle = {};
    }
    routines.clear();
    // Every callback first, while all objects are in memory; a handler may reach into any
    // scene or make new objects, so repeat until nothing is left alive.
    for (int pass = 0; pass < 8; ++pass) {
        bool any = false;
        auto sweep = [&](Scene* s) {
            for (auto& root : s->roots) any = any || root->IsAlive();
            DestroySceneObjects(s);
        };
        for (size_t i = scenes.size(); i-- > 0;) sweep(scenes[i].get());
        sweep(persistentScene.get());
        RunDestroyCallbacks();
        if (!any && destroyQueue.empty() && componentDestroyQueue.empty()) break;
    }
    FlushDestroys();
    objectGraveyard.clear();
    scenes.clear();
    sceneGraveyard.clear();
    persistentScene.reset();
    locals.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine running");
    return *g_current;
}
bool Engine::Exists() { return g_current != nullptr; }

HookHandle Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    int hookId = nextHookId++;
    hooks.push_back(std::make_unique<Hook>(Hook{hookId, phase, std::move(fn)}));
    std::weak_ptr<Engine*> weak = self;
    return HookHandle(hookId, Connection::Make([weak, hookId] {
                          if (auto e = weak.lock()) (*e)->RemoveHook(hookId);
                      }));
}
void Engine::RemoveHook(int hookId) {
    for (auto& h : hooks)
        if (h->id == hookId && !h->dead) {
            // Marked during a walk so the walk's indices stay; compacted after it.
            h->dead = true;
            hookHoles = true;
        }
    if (hookWalks == 0 && hookHoles) {
        std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return h->dead; });
        hookHoles = false;
    }
}
void Engine::RunHooks(FramePhase phase) {
    ++hookWalks;
    for (size_t i = 0; i < hooks.size(); ++i) {
        Hook* h = hooks[i].get();
        if (h->dead || h->phase != phase) continue;
        h->fn();
    }
    if (--hookWalks == 0 && hookHoles) {
        std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return h->dead; });
        hookHoles = false;
    }
}

void Engine::Frame() {
    double now = clock->Now();
    double dt = std::max(0.0, now - lastClock);
    lastClock = now;
    if (dt > time.maximumDeltaTime) dt = time.maximumDeltaTime;
    ++time.frameCount;
    time.unscaledDeltaTime = float(dt);
    time.unscaledTime += dt;
    time.deltaTime = float(dt * time.timeScale);
    time.time += time.deltaTime;

    MainThreadDispatcher::Queue()->Drain();
    AdvanceSceneOperations();
    RunHooks(FramePhase::Input);
    StartPending();

    fixedAccumulator += time.deltaTime;
    int steps = 0;
    while (time.fixedDeltaTime > 0 && fixedAccumulator + 1e-9 >= time.fixedDeltaTime && steps < 8) {
        fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        ++steps;
        RunPhase(2, &Component::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
    }
    if (steps == 8) fixedAccumulator = 0;

    StartPending();
    RunHooks(FramePhase::PreUpdate);
    RunPhase(0, &Component::Update);
    RunRoutines(false);
    RunHooks(FramePhase::PostUpdate);
    RunPhase(1, &Component::LateUpdate);
    RunHooks(FramePhase::PostLateUpdate);
    RunHooks(FramePhase::Render);
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroys();
    CompactRoutines();
    objectGraveyard.clear();
    sceneGraveyard.clear();
}

size_t Engine::PhaseListSize(ComponentPhase phase) const {
    int k = phase == PHASE_UPDATE ? 0 : phase == PHASE_LATE_UPDATE ? 1 : 2;
    return size_t(std::count_if(phaseLists[k].begin(), phaseLists[k].end(), [](Component* c) { return c != nullptr; }));
}

void Engine::SetApplicationFocus(bool hasFocus) {
    if (focused == hasFocus) return;
    focused = hasFocus;
    Broadcast(&Component::OnApplicationFocus, hasFocus);
}

void Engine::SetApplicationPaused(bool paused) {
    if (appPaused == paused) return;
    appPaused = paused;
    Broadcast(&Component::OnApplicationPause, paused);
}

void Engine::Broadcast(void (Component::*fn)(bool), bool value) {
    // Rare, so a walk is fine; handlers may change the tree, so collect first.
    std::vector<Ref<Component>> targets;
    ForEachObject([&](GameObject* g) {
        if (!g->ActiveInHierarchy()) return true;
        for (auto& c : g->components)
            if (c->IsActiveAndEnabled()) targets.emplace_back(c.get());
        return true;
    });
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) (c->*fn)(value);
}

void Engine::SetEnableCalled(Component* c, bool on) {
    c->enableCalled = on;
    if (on) EnterPhases(c);
    else LeavePhases(c);
}

void Engine::EnterPhases(Component* c) {
    for (int k = 0; k < 3; ++k) {
        if (!(c->phases & (1 << k)) || c->phaseSlot[k] >= 0) continue;
        c->phaseSlot[k] = int(phaseLists[k].size());
        phaseLists[k].push_back(c);
        orderDirty = true;
    }
    if (!c->started && !c->startQueued) {
        c->startQueued = true;
        c->startSlot = int(pendingStarts.size());
        pendingStarts.push_back(c);
        orderDirty = true;
    }
}

void Engine::LeavePhases(Component* c) {
    for (int k = 0; k < 3; ++k) {
        if (c->phaseSlot[k] < 0) continue;
        phaseLists[k][size_t(c->phaseSlot[k])] = nullptr;
        c->phaseSlot[k] = -1;
        phaseHoles[k] = true;
    }
    if (c->startQueued) {
        pendingStarts[size_t(c->startSlot)] = nullptr;
        c->startQueued = false;
        c->startSlot = -1;
    }
}

void Engine::EnsureOrder() {
    auto refill = [](std::vector<Component*>& list, auto slot) {
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) slot(list[i]) = int(i);
    };
    if (orderDirty) {
        // Number the active tree depth first (only when the lists gained members or the tree
        // moved), then sort the lists by it; members the walk missed keep their place at the end.
        uint64_t base = treeOrderBase;
        uint64_t next = base;
        ForEachObject([&](GameObject* g) {
            if (!g->ActiveInHierarchy()) return true;
            for (auto& c : g->components) c->treeOrder = ++next;
            return true;
        });
        treeOrderBase = next;
        auto key = [base](const Component* c) { return c->treeOrder > base ? c->treeOrder : UINT64_MAX; };
        auto byTree = [&](const Component* a, const Component* b) { return key(a) < key(b); };
        for (int k = 0; k < 3; ++k) {
            std::erase(phaseLists[k], nullptr);
            std::stable_sort(phaseLists[k].begin(), phaseLists[k].end(), byTree);
            phaseHoles[k] = true;
        }
        std::erase(pendingStarts, nullptr);
        std::stable_sort(pendingStarts.begin(), pendingStarts.end(), byTree);
        refill(pendingStarts, [](Component* c) -> int& { return c->startSlot; });
        orderDirty = false;
    }
    for (int k = 0; k < 3; ++k) {
        if (!phaseHoles[k]) continue;
        refill(phaseLists[k], [k](Component* c) -> int& { return c->phaseSlot[k]; });
        phaseHoles[k] = false;
    }
}

void Engine::RunPhase(int k, void (Component::*fn)()) {
    EnsureOrder();
    // Index walk up to today's end: members that join during the walk wait for the next
    // phase, ones that leave leave a hole (their memory lives until the end of the frame).
    const size_t n = phaseLists[k].size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = phaseLists[k][i];
        if (c && c->started && c->IsActiveAndEnabled()) (c->*fn)();
    }
}

void Engine::StartPending() {
    if (pendingStarts.empty()) return;
    EnsureOrder();
    auto list = std::move(pendingStarts);
    pendingStarts.clear();
    for (Component* c : list)
        if (c) {
            c->startQueued = false;
            c->startSlot = -1;
        }
    // Components enabled by a Start wait for the next pass.
    for (Component* c : list) {
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

void Engine::EndConstruction() {
    if (constructionDepth == 0) return;
    if (--constructionDepth > 0) return;
    // Index walk: Awake may add components, which run in the same pass.
    for (size_t i = 0; i < deferredLifecycle.size(); ++i) {
        Component* c = deferredLifecycle[i].Get();
        if (!c) continue;
        c->pendingLifecycle = false;
        RefreshComponent(c);
    }
    deferredLifecycle.clear();
}

void Engine::OnComponentAdded(Component* c) {
    if (constructionDepth > 0) {
        c->pendingLifecycle = true;
        deferredLifecycle.emplace_back(c);
        return;
    }
    RefreshComponent(c);
}

void Engine::OnComponentEnabledChanged(Component* c) { RefreshComponent(c); }

void Engine::RefreshComponent(Component* c) {
    GameObject* go = c->owner;
    // Components added in a construction scope get their turn when it ends.
    if (c->pendingLifecycle || !c->IsAlive() || !go || !go->IsAlive()) return;
    if (go->ActiveInHierarchy() && !c->awoken) {
        c->awoken = true;
        c->Awake();
    }
    bool want = c->IsAlive() && go->IsAlive() && c->enabled && go->ActiveInHierarchy();
    if (want && !c->enableCalled) {
        SetEnableCalled(c, true);
        c->OnEnable();
    } else if (!want && c->enableCalled) {
        SetEnableCalled(c, false);
        c->OnDisable();
        c->connections.DisconnectAll();
    }
}

void Engine::RefreshTree(GameObject* go) {
    Ref<GameObject> keep(go);
    for (size_t i = 0; i < go->components.size(); ++i) {
        if (!keep) return;
        RefreshComponent(go->components[i].get());
    }
    auto kids = go->Children();
    for (auto* k : kids)
        if (k->IsAlive()) RefreshTree(k);
}

void Engine::OnActiveChanged(GameObject* go) {
    if (!go->ActiveInHierarchy()) StopRoutinesUnder(go);
    RefreshTree(go);
}

// ---------------------------------------------------------------- objects

Scene* Engine::CreationScene() {
    if (buildingScene) return buildingScene;
    if (activeScene) return activeScene;
    auto s = std::make_unique<Scene>();
    s->name = "Untitled";
    s->handle = nextSceneHandle++;
    s->loaded = true;
    activeScene = s.get();
    scenes.push_back(std::move(s));
    return activeScene;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> go, Scene* scene) {
    GameObject* raw = go.get();
    scene->roots.push_back(std::move(go));
    raw->SetSceneRecursive(scene);
}

void Engine::MakePersistent(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    if (go->parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects; using the root of " + go->Name());
        go = go->Root();
    }
    Scene* from = go->scene;
    if (!from || from == persistentScene.get()) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [go](auto& p) { return p.get() == go; });
    if (it == from->roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots.erase(it);
    AdoptRoot(std::move(owned), persistentScene.get());
    orderDirty = true;
}

void Engine::RequestDestroy(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    StopRoutinesUnder(go);
    go->MarkTreeDead();
    destroyQueue.push_back(go);
}

void Engine::RequestDestroy(Component* c) {
    if (!c || !c->IsAlive()) return;
    StopRoutinesOf(c);
    c->removed = true;
    c->MarkDead();
    componentDestroyQueue.emplace_back(c->owner, c);
}

void Engine::CallDisableDestroy(Component* c) {
    if (c->enableCalled) {
        SetEnableCalled(c, false);
        c->OnDisable();
    }
    c->connections.DisconnectAll();
    if (c->awoken && !c->destroyCalled) {
        c->destroyCalled = true;
        c->OnDestroy();
    }
    c->connections.DisconnectAll();
}

void Engine::CallDisableDestroy(GameObject* go) {
    for (size_t i = 0; i < go->components.size(); ++i) CallDisableDestroy(go->components[i].get());
    for (size_t i = 0; i < go->children.size(); ++i) CallDisableDestroy(go->children[i].get());
}

void Engine::DestroyNow(GameObject* go) {
    std::vector<std::unique_ptr<GameObject>>* container = go->parent ? &go->parent->children : (go->scene ? &go->scene->roots : nullptr);
    if (!container) return;
    auto it = std::find_if(container->begin(), container->end(), [go](auto& p) { return p.get() == go; });
    if (it == container->end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    container->erase(it);
    doomed.reset();
}

void Engine::RunDestroyCallbacks() {
    // Callbacks first, while every doomed object is still in memory. They may destroy more
    // objects or components, so go on until both queues stop growing.
    size_t ci = 0, oi = 0;
    while (ci < componentDestroyQueue.size() || oi < destroyQueue.size()) {
        for (; ci < componentDestroyQueue.size(); ++ci) CallDisableDestroy(componentDestroyQueue[ci].second);
        for (; oi < destroyQueue.size(); ++oi) CallDisableDestroy(destroyQueue[oi]);
    }
}

void Engine::FlushDestroys() {
    RunDestroyCallbacks();
    for (auto& [owner, c] : componentDestroyQueue) {
        if (!owner) continue;
        bool ownerDying = std::find(destroyQueue.begin(), destroyQueue.end(), owner) != destroyQueue.end() || !owner->IsAlive();
        if (ownerDying) continue;  // goes with its object
        auto& comps = owner->components;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [c = c](auto& p) { return p.get() == c; }), comps.end());
    }
    componentDestroyQueue.clear();
    // Free only top-most doomed objects; their subtrees go with them.
    std::vector<GameObject*> tops;
    for (GameObject* g : destroyQueue)
        if (!g->parent || g->parent->IsAlive()) tops.push_back(g);
    destroyQueue.clear();
    for (GameObject* g : tops) DestroyNow(g);
}

void Engine::DestroySceneObjects(Scene* s) {
    // A callback may make new objects in this scene: take them too.
    for (size_t done = 0; done < s->roots.size();) {
        size_t end = s->roots.size();
        for (size_t i = done; i < end; ++i)
            if (s->roots[i]->IsAlive()) {
                StopRoutinesUnder(s->roots[i].get());
                s->roots[i]->MarkTreeDead();
            }
        for (size_t i = done; i < end; ++i) CallDisableDestroy(s->roots[i].get());
        done = end;
    }
    destroyQueue.erase(std::remove_if(destroyQueue.begin(), destroyQueue.end(), [s](GameObject* g) { return g->scene == s; }),
                       destroyQueue.end());
    componentDestroyQueue.erase(std::remove_if(componentDestroyQueue.begin(), componentDestroyQueue.end(),
                                               [s](auto& p) { return p.first && p.first->scene == s; }),
                                componentDestroyQueue.end());
    for (auto it = deferredLifecycle.begin(); it != deferredLifecycle.end();)
        it = (!it->Get()) ? deferredLifecycle.erase(it) : it + 1;
    // Freed at the end of the frame: handlers still to run may hold pointers into them.
    for (auto& root : s->roots) objectGraveyard.push_back(std::move(root));
    s->roots.clear();
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }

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
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if ((*it)->name == name && (*it)->IsLoaded()) {
            target = it->get();
            break;
        }
    if (!target) return nullptr;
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
    float step = 0.9f / float(options.loadFrames);
    std::vector<std::shared_ptr<AsyncOperation>> keep;
    for (auto& op : ops) {
        if (op->done) continue;
        if (op->unload) {
            FinishUnload(op);
            continue;
        }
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
    if (it == scenes.end()) {
        op->progress = 1;
        op->Finish();
        return;
    }
    PickActiveAfterUnload(s);
    DestroySceneObjects(s);
    std::string name = s->name;
    s->loaded = false;
    auto pos = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
    sceneGraveyard.push_back(std::move(*pos));
    scenes.erase(pos);
    sceneUnloaded.Invoke(name);
    op->progress = 1;
    op->Finish();
}

void Engine::ActivateLoad(const std::shared_ptr<AsyncOperation>& op) {
    auto scene = std::make_unique<Scene>();
    scene->name = op->sceneName;
    scene->handle = nextSceneHandle++;
    Scene* raw = scene.get();
    Scene* prevActive = activeScene;
    if (op->mode == LoadSceneMode::Single) {
        // Everything but persistent objects goes; pending unloads of those scenes are moot.
        std::vector<Scene*> old;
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
        if (!activeScene) activeScene = raw;
        if (prevActive != activeScene) activeSceneChanged.Invoke(prevActive, activeScene);
    }

    Scene* prevBuilding = buildingScene;
    buildingScene = raw;
    BeginConstruction();
    try {
        builders[op->sceneName](*raw);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + op->sceneName + "' failed to build: " + e.what());
    }
    buildingScene = prevBuilding;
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
    for (auto& s : scenes)
        if (s->loaded || s.get() == buildingScene) out.push_back(s.get());
    out.push_back(persistentScene.get());
    return out;
}

bool Engine::SetActiveScene(Scene* s) {
    if (!s || !s->IsLoaded() || s->persistent) return false;
    if (s == activeScene) return true;
    Scene* prev = activeScene;
    activeScene = s;
    activeSceneChanged.Invoke(prev, s);
    return true;
}

// ---------------------------------------------------------------- routines

Coroutine Engine::StartRoutine(Routine r, Component* owner) {
    return Coroutine(StartRoutineState(std::move(r), owner, false, nullptr));
}

std::shared_ptr<RoutineState> Engine::StartRoutineState(Routine r, Component* owner, bool, RoutineState*) {
    auto h = r.Release();
    if (!h) return nullptr;
    auto s = std::make_shared<RoutineState>();
    if (owner) {
        if (!owner->IsAlive() || !owner->owner || !owner->owner->ActiveInHierarchy()) {
            Log::Warning("Coroutine couldn't be started because the game object is inactive");
            h.destroy();
            s->done = true;
            return s;
        }
        s->owner = Ref<Component>(owner);
        s->hasOwner = true;
    }
    s->handle = h;
    h.promise().state = s.get();
    routines.push_back(s);
    Step(s);
    return s;
}

void Engine::Step(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->handle) return;
    s->running = true;
    s->handle.promise().wait = WaitSpec{};
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) FinishRoutine(s);
}

void Engine::FinishRoutine(const std::shared_ptr<RoutineState>& s) {
    s->done = true;
    if (auto ex = s->handle.promise().exception) {
        s->failed = true;
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in routine: ") + e.what());
        } catch (...) {
            Log::Error("Exception in routine");
        }
    }
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopped = true;
    s->done = true;
}

void Engine::StopRoutinesOf(Component* owner) {
    for (auto& r : routines)
        if (r->hasOwner && r->owner.Raw() == owner) StopRoutine(r);
}

void Engine::StopRoutinesUnder(GameObject* root) {
    for (auto& r : routines) {
        if (!r->hasOwner || r->done) continue;
        Component* c = r->owner.Raw();
        if (!r->owner.Get()) {
            StopRoutine(r);
            continue;
        }
        if (c->owner && c->owner->IsDescendantOf(root)) StopRoutine(r);
    }
}

bool Engine::WaitReady(const WaitSpec& w, bool eof) const {
    using K = WaitSpec::Kind;
    if (w.kind == K::EndOfFrame) return eof;
    if (eof) return false;
    bool later = time.frameCount > w.frame;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return later;
        case K::ScaledUntil: return later && time.time + 1e-9 >= w.until;
        case K::RealUntil: return later && time.unscaledTime + 1e-9 >= w.until;
        case K::Until: return later && w.predicate && w.predicate();
        case K::While: return later && !(w.predicate && w.predicate());
        case K::Operation: return !w.operation || w.operation->IsDone();
        case K::Child: return !w.child || w.child->done;
        default: return false;
    }
}

void Engine::RunRoutines(bool eof) {
    for (size_t i = 0; i < routines.size(); ++i) {
        auto s = routines[i];
        if (s->done || s->running) continue;
        if (s->hasOwner) {
            Component* c = s->owner.Get();
            if (!c || !c->owner || !c->owner->ActiveInHierarchy()) {
                StopRoutine(s);
                continue;
            }
        }
        WaitSpec& w = s->handle.promise().wait;
        bool ready = false;
        try {
            ready = WaitReady(w, eof);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in routine condition: ") + e.what());
            s->failed = true;
            s->done = true;
            continue;
        }
        if (!ready) continue;
        if (w.kind == WaitSpec::Kind::Child && w.child && w.child->failed) {
            s->failed = true;
            s->done = true;
            continue;
        }
        Step(s);
    }
}

void Engine::CompactRoutines() {
    for (auto& r : routines)
        if (r->done && !r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](auto& r) { return r->done && !r->running; }),
                   routines.end());
}

size_t Engine::RoutineCount() const {
    return size_t(std::count_if(routines.begin(), routines.end(), [](auto& r) { return !r->done; }));
}

namespace detail {
WaitSpec MakeWait(WaitSpec::Kind kind, double seconds) {
    WaitSpec w;
    w.kind = kind;
    const TimeState& t = Engine::Exists() ? Engine::Current().TimeData() : g_noEngineTime;
    w.frame = t.frameCount;
    if (kind == WaitSpec::Kind::ScaledUntil) w.until = t.time + seconds;
    if (kind == WaitSpec::Kind::RealUntil) w.until = t.unscaledTime + seconds;
    return w;
}
std::shared_ptr<RoutineState> StartChild(Routine r, RoutineState* parent) {
    Component* owner = parent && parent->hasOwner ? parent->owner.Get() : nullptr;
    if (parent && parent->hasOwner && !owner) return nullptr;
    return Engine::Current().StartRoutineState(std::move(r), owner, true, parent);
}
}  // namespace detail

SimpleWait WaitFor(std::shared_ptr<AsyncOperation> op) {
    auto w = detail::MakeWait(WaitSpec::Kind::Operation);
    w.operation = std::move(op);
    return {std::move(w)};
}

// ---------------------------------------------------------------- AsyncOperation

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done) fn(*this);
    else completed.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
    done = true;
    auto list = std::move(completed);
    completed.clear();
    for (auto& fn : list) fn(*this);
}

// ---------------------------------------------------------------- Scene / SceneManager

std::vector<GameObject*> Scene::GetRootGameObjects() const {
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

// ---------------------------------------------------------------- Time

namespace {
TimeState& T() { return Engine::Exists() ? Engine::Current().TimeData() : g_noEngineTime; }
}  // namespace
double Time::GetTime() { return T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.f, s); }
long Time::FrameCount() { return T().frameCount; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = s; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
void Time::SetVSync(bool on) { T().vSync = on; }
bool Time::VSync() { return T().vSync; }

// ---------------------------------------------------------------- GameObject / Component

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() {
    // Children first, then components, so OnDestroy code never sees freed siblings.
    children.clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(std::move(go));
        raw->SetSceneRecursive(parent->scene);
        // Made under a dying object: it goes with it, without callbacks it never had.
        if (!parent->IsAlive()) raw->MarkTreeDead();
    } else {
        Engine& e = Engine::Current();
        e.AdoptRoot(std::move(go), e.CreationScene());
    }
    return raw;
}

GameObject* GameObject::Find(const std::string& n) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject* g) {
        if (g->ActiveInHierarchy() && g->name == n) {
            found = g;
            return false;
        }
        return true;
    });
    return found;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent)
        if (!g->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    if (!IsAlive()) return;
    Engine::Current().OnActiveChanged(this);
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

void GameObject::MarkTreeDead() {
    MarkDead();
    for (auto& c : components) c->MarkDead();
    for (auto& ch : children) ch->MarkTreeDead();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    if (!IsAlive()) {
        raw->MarkDead();
        return;
    }
    Engine::Current().OnComponentAdded(raw);
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    for (auto& c : components)
        if (!c->removed) out.push_back(c.get());
    return out;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    for (auto& c : children)
        if (ShowsChild(c.get())) out.push_back(c.get());
    return out;
}
size_t GameObject::ChildCount() const {
    size_t n = 0;
    for (auto& c : children)
        if (ShowsChild(c.get())) ++n;
    return n;
}
GameObject* GameObject::GetChild(size_t i) const {
    for (auto& c : children)
        if (ShowsChild(c.get()) && i-- == 0) return c.get();
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
    for (const GameObject* g = this; g; g = g->parent)
        if (g == other) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent) g = g->parent;
    return g;
}

GameObject* GameObject::FindChild(const std::string& n) const {
    for (auto& c : children)
        if (ShowsChild(c.get()) && c->name == n) return c.get();
    return nullptr;
}

GameObject* GameObject::FindDeep(const std::string& n) const {
    for (auto& c : children) {
        if (!ShowsChild(c.get())) continue;
        if (c->name == n) return c.get();
        if (auto* f = c->FindDeep(n)) return f;
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
    if (Engine::Exists()) Engine::Current().OnHierarchyChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsDescendantOf(this)) {
        Log::Error("Cannot parent " + name + " under its own descendant");
        return;
    }
    Vec3 world = Position();
    bool wasActive = ActiveInHierarchy();
    auto& from = parent ? parent->children : scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
        SetSceneRecursive(newParent->scene);
    } else {
        Engine& e = Engine::Current();
        Scene* target = scene && scene->loaded ? scene : e.CreationScene();
        target->roots.push_back(std::move(self));
        SetSceneRecursive(target);
    }
    if (worldPositionStays) SetPosition(world);
    Engine::Current().OnHierarchyChanged();
    if (wasActive != ActiveInHierarchy() && IsAlive()) Engine::Current().OnActiveChanged(this);
}

static Vec3 RotateZ(Vec3 v, float degrees) {
    float r = degrees * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

static float WorldRotation(const GameObject* g) {
    float r = 0;
    for (; g; g = g->Parent()) r += g->localRotation;
    return r;
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* g = parent; g; g = g->parent) s = {s.x * g->localScale.x, s.y * g->localScale.y, s.z * g->localScale.z};
    return s;
}

Vec3 GameObject::Position() const {
    if (!parent) return localPosition;
    Vec3 ps = parent->LossyScale();
    Vec3 scaled{localPosition.x * ps.x, localPosition.y * ps.y, localPosition.z * ps.z};
    return parent->Position() + RotateZ(scaled, WorldRotation(parent));
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent) {
        localPosition = world;
        return;
    }
    Vec3 ps = parent->LossyScale();
    Vec3 d = RotateZ(world - parent->Position(), -WorldRotation(parent));
    localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : d.z};
}

GameObject* Instantiate(const Template& t, GameObject* parent) {
    if (!t) return nullptr;
    ConstructionScope scope;
    return t(parent);
}

void Destroy(GameObject* go) {
    if (go) Engine::Current().RequestDestroy(go);
}
void Destroy(Component* c) {
    if (c) Engine::Current().RequestDestroy(c);
}
void DontDestroyOnLoad(GameObject* go) { Engine::Current().MakePersistent(go); }

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    if (IsAlive() && owner) Engine::Current().OnComponentEnabledChanged(this);
}
bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled && enableCalled && owner && owner->ActiveInHierarchy(); }
Coroutine Component::StartCoroutine(Routine r) { return Engine::Current().StartRoutine(std::move(r), this); }
void Component::StopCoroutine(const Coroutine& c) { Engine::Current().StopRoutine(c.State()); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace engine
