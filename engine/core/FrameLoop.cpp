// The frame loop: hooks, the per-phase component lists, Start, focus and pause, Time.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternal.h"

namespace engine {

HookHandle Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    int hookId = nextHookId++;
    hooks.push_back(std::make_unique<Hook>(Hook{hookId, phase, std::move(fn)}));
    // Weak, so a connection that outlives the engine finds nothing to lock and does not call
    // RemoveHook.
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
    // The size is read again on each turn, so a hook added by a running hook for the same phase
    // still runs in this walk.
    for (size_t i = 0; i < hooks.size(); ++i) {
        Hook* h = hooks[i].get();
        if (h->dead || h->phase != phase) continue;
        h->fn();
    }
    // A hook may start another walk; only the outermost one compacts, since erasing earlier would
    // shift the indices of the walks around it.
    if (--hookWalks == 0 && hookHoles) {
        std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return h->dead; });
        hookHoles = false;
    }
}

void Engine::Frame() {
    double now = clock->Now();
    double dt = std::max(0.0, now - lastClock);
    lastClock = now;
    // After a long stall the frame counts as maximumDeltaTime at most, in unscaled time too.
    if (dt > time.maximumDeltaTime) dt = time.maximumDeltaTime;
    ++time.frameCount;
    time.unscaledDeltaTime = float(dt);
    time.unscaledTime += dt;
    // With dt 0.02 and timeScale 0.5 this gives 0.01; while there is a hold it is 0, and unscaled
    // time runs on.
    time.deltaTime = time.scaledTimeHolds > 0 ? 0.f : float(dt * time.timeScale);
    time.time += time.deltaTime;

    // Queued work and scene changes come before StartPending, so components they enable can get
    // Start and Update in this same frame.
    MainThreadDispatcher::Queue()->Drain();
    AdvanceSceneOperations();
    RunHooks(FramePhase::Input);
    StartPending();

    fixedAccumulator += time.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the
    // next frame. The tiny tolerance keeps rounding from delaying a step that is due, and a fixed
    // step of zero or less runs none instead of looping.
    while (time.fixedDeltaTime > 0 && fixedAccumulator + 1e-9 >= time.fixedDeltaTime && steps < 8) {
        fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        ++steps;
        RunPhase(2, &Component::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
    }
    // Reaching the cap drops the remaining time, so one slow frame does not leave catch-up work
    // for the next ones.
    if (steps == 8) fixedAccumulator = 0;

    // Second pass, for components enabled during the fixed steps or by the first pass: they get
    // Start before this frame's Update.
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
    // Freed last, because the walks above may still hold raw pointers to objects that were
    // destroyed during the frame.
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
    // Checked again for each target, as an earlier handler may have destroyed or disabled it.
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) (c->*fn)(value);
}

void Engine::SetEnableCalled(Component* c, bool on) {
    c->enableCalled = on;
    if (on) EnterPhases(c);
    else LeavePhases(c);
}

// Bit k of phases selects list k, so a value of 5 joins lists 0 and 2. A slot of -1 means not
// listed, which makes a repeated call harmless. Start is queued only for a component that never
// had it, so enabling one again does not start it twice.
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
        // Nulled, not erased: the slots stored in the other members stay right and a walk in
        // progress does not skip anyone.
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

// Moves list entries, so it must run before a walk and not during one. New members or a moved tree
// need the full sort; holes alone only need the list closed up and its slots rewritten.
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
        // Numbers keep growing from walk to walk, so old ones need no reset. With base 10 the walk
        // hands out 11, 12 and so on; a component still holding 7 was not visited and sorts last.
        auto key = [base](const Component* c) { return c->treeOrder > base ? c->treeOrder : UINT64_MAX; };
        auto byTree = [&](const Component* a, const Component* b) { return key(a) < key(b); };
        for (int k = 0; k < 3; ++k) {
            std::erase(phaseLists[k], nullptr);
            std::stable_sort(phaseLists[k].begin(), phaseLists[k].end(), byTree);
            // Set even without holes, because sorting made the stored slots stale and the loop
            // below rewrites them only for flagged lists.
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
        // Indexed afresh each time, since a joining member can make the vector reallocate.
        Component* c = phaseLists[k][i];
        // A component enabled after the last StartPending is already listed but not started, so it
        // is passed over until its Start has run.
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
            // The queue was just emptied, so an old slot must not survive: a component disabled by
            // another's Start would make LeavePhases write to an entry that is gone.
            c->startQueued = false;
            c->startSlot = -1;
        }
    // Components enabled by a Start wait for the next pass.
    for (Component* c : list) {
        // One disabled by an earlier Start is skipped and queued again when next enabled. If that
        // happens within this pass, it may start here, and the started check then skips its second
        // entry.
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a component that turns itself off and on inside Start is not
        // queued again.
        c->started = true;
        c->Start();
    }
}

// ---------------------------------------------------------------- Time

namespace {
// Without an engine, reads and writes go to the fallback state; values set there are not carried
// into an engine made later.
TimeState& T() { return Engine::Exists() ? Engine::Current().TimeData() : detail::NoEngineTime(); }
}  // namespace
double Time::GetTime() { return T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.f, s); }
void Time::HoldScaledTime() { ++T().scaledTimeHolds; }
// Holds are counted, so two holds need two releases; a surplus release stays at zero and cannot
// cancel a later hold.
void Time::ReleaseScaledTime() { T().scaledTimeHolds = std::max(0, T().scaledTimeHolds - 1); }
bool Time::ScaledTimeHeld() { return T().scaledTimeHolds > 0; }
long Time::FrameCount() { return T().frameCount; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = s; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
void Time::SetVSync(bool on) { T().vSync = on; }
bool Time::VSync() { return T().vSync; }

}  // namespace engine
