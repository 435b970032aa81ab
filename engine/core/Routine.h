#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;
class AsyncOperation;
struct RoutineState;

// What a suspended routine waits for; the scheduler checks it each frame.
struct WaitSpec {
    enum class Kind { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Until, While, Operation, Child };
    Kind kind = Kind::None;
    double until = 0;
    long frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> child;
};

// Return type of every resumable routine: `Routine Foo() { co_await WaitForSeconds(1); }`.
class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr exception;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }
    explicit operator bool() const { return static_cast<bool>(handle); }

    // `co_await Child()` starts the child on the same owner and waits for it.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle;
};

// Scheduler-side record of one started routine.
struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    bool hasOwner = false;
    bool done = false;
    bool failed = false;  // ended by an exception, or awaited one that did
    bool running = false;
    bool stopped = false;
};

// Handle to a started routine: stop it, or await it from another routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    bool IsRunning() const { return state && !state->done; }
    explicit operator bool() const { return static_cast<bool>(state); }
    const std::shared_ptr<RoutineState>& State() const { return state; }

    bool await_ready() const { return !state || state->done; }
    bool await_suspend(Routine::Handle h) {
        h.promise().wait = WaitSpec{WaitSpec::Kind::Child, 0, 0, {}, {}, state};
        return true;
    }
    void await_resume() const {}

private:
    std::shared_ptr<RoutineState> state;
};

namespace detail {
WaitSpec MakeWait(WaitSpec::Kind kind, double seconds = 0);
std::shared_ptr<RoutineState> StartChild(Routine r, RoutineState* parent);
}  // namespace detail

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h) {
        started = detail::StartChild(std::move(child), h.promise().state);
        if (!started || started->done) return false;
        h.promise().wait = WaitSpec{WaitSpec::Kind::Child, 0, 0, {}, {}, started};
        return true;
    }
    void await_resume() const {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

struct SimpleWait {
    WaitSpec spec;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = spec; }
    void await_resume() const {}
};

// Scaled game seconds (frozen at time scale 0).
inline SimpleWait WaitForSeconds(double s) { return {detail::MakeWait(WaitSpec::Kind::ScaledUntil, s)}; }
// Real seconds, whatever the time scale.
inline SimpleWait WaitForSecondsRealtime(double s) { return {detail::MakeWait(WaitSpec::Kind::RealUntil, s)}; }
inline SimpleWait NextFrame() { return {detail::MakeWait(WaitSpec::Kind::NextFrame)}; }
inline SimpleWait WaitForEndOfFrame() { return {detail::MakeWait(WaitSpec::Kind::EndOfFrame)}; }
// Condition waits are first checked on the next frame.
inline SimpleWait WaitUntil(std::function<bool()> p) {
    auto w = detail::MakeWait(WaitSpec::Kind::Until);
    w.predicate = std::move(p);
    return {std::move(w)};
}
inline SimpleWait WaitWhile(std::function<bool()> p) {
    auto w = detail::MakeWait(WaitSpec::Kind::While);
    w.predicate = std::move(p);
    return {std::move(w)};
}
SimpleWait WaitFor(std::shared_ptr<AsyncOperation> op);

}  // namespace engine
