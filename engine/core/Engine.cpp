/*
 * Brings the single running engine up and tears it down. Construction installs the shared
 * preference store and main thread queue, makes the persistent scene and takes the clock reading
 * that the first frame measures from. Destruction stops routines, runs destroy callbacks while the
 * objects still exist, then frees objects, scenes and per-engine systems. The pointer behind
 * Current and Exists is cleared last, so code run by those steps can still reach the engine.
 */
#include "engine/core/Engine.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternal.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}  // namespace

namespace detail {
TimeState& NoEngineTime() {
    static TimeState none;  // read by Time and waits when no engine runs
    return none;
}
}  // namespace detail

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
    // Hook connections hold this weakly, so from here on cutting one does nothing instead of
    // calling into a dying engine.
    self.reset();
    for (auto& r : routines) {
        r->done = r->stopped = true;
        // A coroutine may be destroyed only while suspended, so one that is still running is just
        // marked and dropped.
        if (r->handle && !r->running) r->handle.destroy();
        r->handle = {};
    }
    routines.clear();
    // Every callback first, while all objects are in memory; a handler may reach into any
    // scene or make new objects, so repeat until nothing is left alive.
    for (int pass = 0; pass < 8; ++pass) {
        // Noted before the sweep, so a pass that found live roots is followed by another, up to
        // the limit of eight.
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

}  // namespace engine
