#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"

namespace Keldrun {

// Game state that lives as long as one engine: made on first use, and made afresh the first
// time it is used under another engine. So a new engine (a test, a tool's second run) never
// sees what the previous one left, and nothing needs resetting by hand. Main thread only.
template <class T>
class EngineScoped {
public:
    T& Get() {
        const uint64_t id = engine::Engine::Exists() ? engine::Engine::Current().Id() : 0;
        if (!value || owner != id) {
            // The old state is dropped before the new one is made, so their lifetimes never overlap.
            value.reset();
            value = std::make_unique<T>();
            owner = id;
        }
        return *value;
    }
    T* operator->() { return &Get(); }

private:
    std::unique_ptr<T> value;
    uint64_t owner = 0;
};

// A static member that reads as the value `Source::Slot()` returns: the game's static fields
// (`X::Info`, `X::Settings`) stay spelled as they are while their storage lives in an object.
// `->` reaches the value (through a pointer-like value, its target); a copy of the facade
// would not be a snapshot, so it has none.
template <class T, class Source>
class StaticFacade {
public:
    StaticFacade() = default;
    StaticFacade(const StaticFacade&) = delete;
    StaticFacade& operator=(const StaticFacade&) = delete;

    // Not for callables: there `x()` would read as a call.
    T& operator()() const
        requires(!std::is_invocable_v<T&>)
    {
        return Source::Slot();
    }
    operator T&() const { return Source::Slot(); }
    decltype(auto) operator->() const {
        if constexpr (requires(T& t) { t.operator->(); }) return (Source::Slot());
        else return &Source::Slot();
    }
    explicit operator bool() const
        requires requires(const T& t) { static_cast<bool>(t); }
    {
        return static_cast<bool>(Source::Slot());
    }
    StaticFacade& operator=(T v) {
        Source::Slot() = std::move(v);
        return *this;
    }
    template <class U>
        requires requires(const T& t, const U& u) { t == u; }
    bool operator==(const U& other) const {
        return Source::Slot() == other;
    }
    template <class K>
    decltype(auto) operator[](K&& k) const {
        return Source::Slot()[std::forward<K>(k)];
    }
};

// One per-engine value of type T per tag: the storage behind a static facade.
template <class Tag, class T>
struct EngineSlot {
    static T& Slot() {
        static EngineScoped<T> scoped;
        return scoped.Get();
    }
};

// A static field whose value lives as long as the engine (see EngineScoped).
template <class Tag, class T>
using EngineStatic = StaticFacade<T, EngineSlot<Tag, T>>;

}  // namespace Keldrun
