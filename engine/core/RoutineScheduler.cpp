// The routine scheduler: starting, stepping, waiting and stopping coroutines.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternal.h"

namespace engine {

// ---------------------------------------------------------------- routines

Coroutine Engine::StartRoutine(Routine r, Component* owner) {
    return Coroutine(StartRoutineState(std::move(r), owner, false, nullptr));
}

// Runs the routine at once up to its first suspension, so one that never waits is already done on
// return. An empty routine gives null; an inactive or dead owner gives a state marked done, which
// awaiting code passes straight through.
std::shared_ptr<RoutineState> Engine::StartRoutineState(Routine r, Component* owner, bool, RoutineState*) {
    auto h = r.Release();
    if (!h) return nullptr;
    auto s = std::make_shared<RoutineState>();
    if (owner) {
        if (!owner->IsAlive() || !owner->owner || !owner->owner->ActiveInHierarchy()) {
            Log::Warning("Coroutine couldn't be started because the game object is inactive");
            // Release took the frame away from r, so nothing else would free it.
            h.destroy();
            s->done = true;
            return s;
        }
        s->owner = Ref<Component>(owner);
        s->hasOwner = true;
    }
    s->handle = h;
    h.promise().state = s.get();
    // Listed before its first step, so a parent stands ahead of the children it awaits. A child
    // that ends in its own turn is noticed by the parent on the next pass.
    routines.push_back(s);
    Step(s);
    return s;
}

void Engine::Step(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->handle) return;
    // While set, RunRoutines will not resume the routine again and CompactRoutines will not
    // destroy the frame that is executing.
    s->running = true;
    // Drops the old wait; the awaiter reached during resume writes the next one.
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

// Only marks the state. A routine may stop itself, so its frame must outlive this call;
// CompactRoutines destroys it later.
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
    // A wait begun in frame 10 is ready in frame 11 at the earliest, even for zero seconds.
    // Operation and Child waits do not need this.
    bool later = time.frameCount > w.frame;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return later;
        // Half a second begun at time 2.0 gives until = 2.5; the 1e-9 absorbs rounding in the
        // summed times.
        case K::ScaledUntil: return later && time.time + 1e-9 >= w.until;
        case K::RealUntil: return later && time.unscaledTime + 1e-9 >= w.until;
        // Without a predicate, Until never becomes ready, while While ends on the next frame.
        case K::Until: return later && w.predicate && w.predicate();
        case K::While: return later && !(w.predicate && w.predicate());
        case K::Operation: return !w.operation || w.operation->IsDone();
        case K::Child: return !w.child || w.child->done;
        default: return false;
    }
}

void Engine::RunRoutines(bool eof) {
    for (size_t i = 0; i < routines.size(); ++i) {
        // A copy, because a step may start routines and reallocate the vector. Those new entries
        // are still reached in this pass.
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
        // The parent is not resumed: it ends as failed too, so the failure climbs the chain of
        // waiting routines.
        if (w.kind == WaitSpec::Kind::Child && w.child && w.child->failed) {
            s->failed = true;
            s->done = true;
            continue;
        }
        Step(s);
    }
}

// Erasing shifts the indexes, so this must not run inside the RunRoutines loop.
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
    const TimeState& t = Engine::Exists() ? Engine::Current().TimeData() : detail::NoEngineTime();
    w.frame = t.frameCount;
    if (kind == WaitSpec::Kind::ScaledUntil) w.until = t.time + seconds;
    if (kind == WaitSpec::Kind::RealUntil) w.until = t.unscaledTime + seconds;
    return w;
}
std::shared_ptr<RoutineState> StartChild(Routine r, RoutineState* parent) {
    Component* owner = parent && parent->hasOwner ? parent->owner.Get() : nullptr;
    // The owner died during the parent's step. Null makes the awaiter go on without waiting, and r
    // destroys the child's frame.
    if (parent && parent->hasOwner && !owner) return nullptr;
    return Engine::Current().StartRoutineState(std::move(r), owner, true, parent);
}
}  // namespace detail

SimpleWait WaitFor(std::shared_ptr<AsyncOperation> op) {
    auto w = detail::MakeWait(WaitSpec::Kind::Operation);
    w.operation = std::move(op);
    return {std::move(w)};
}

Coroutine StartRoutine(Routine r) { return Engine::Current().StartRoutine(std::move(r), nullptr); }

}  // namespace engine
