#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;

// Per-frame callbacks a component type overrides; only those put it on the frame's lists.
enum ComponentPhase : uint8_t { PHASE_UPDATE = 1, PHASE_LATE_UPDATE = 2, PHASE_FIXED_UPDATE = 4 };

// Behaviour attached to a GameObject. Callbacks run in this order: Awake (when the object is
// first active), OnEnable, Start (before the first FixedUpdate/Update), then per frame, and
// OnDisable / OnDestroy on the way out.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // Keeps a subscription for as long as the component is enabled: released when it is
    // disabled or destroyed (so subscribe in OnEnable).
    void Track(Connection c) { connections.Add(std::move(c)); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The window gained or lost focus; the application went to or came back from the
    // background (minimised). Raised by the engine for active, enabled components.
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }

protected:
    Component() = default;

private:
    friend class GameObject;

// Per-frame callbacks a component type overrides; only those put it on the frame's lists.
enum ComponentPhase : uint8_t { PHASE_UPDATE = 1, PHASE_LATE_UPDATE = 2, PHASE_FIXED_UPDATE = 4 };
    friend class Engine;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled = false;
    bool removed = false;  // destroyed on its own (not with its object)
    bool pendingLifecycle = false;  // added in a construction scope that has not ended
    bool startQueued = false;
    uint8_t phases = PHASE_UPDATE | PHASE_LATE_UPDATE | PHASE_FIXED_UPDATE;
    int phaseSlot[3] = {-1, -1, -1};  // place on each frame list while enabled
    int startSlot = -1;
    uint64_t treeOrder = 0;
    ConnectionList connections;
};

namespace detail {
// True only when T is known to keep Component's empty callback; an override, even a private
// one, counts as work.
#define ENGINE_KEEPS_BASE(NAME)                                                                                   \
    template <class T, class = void>                                                                            \
    struct Keeps##NAME : std::false_type {};                                                                    \
    template <class T>                                                                                          \
    struct Keeps##NAME<T, std::enable_if_t<std::is_same_v<decltype(&T::NAME), void (Component::*)()>>> : std::true_type {};
ENGINE_KEEPS_BASE(Update)
ENGINE_KEEPS_BASE(LateUpdate)
ENGINE_KEEPS_BASE(FixedUpdate)
#undef ENGINE_KEEPS_BASE

template <class T>
constexpr uint8_t PhasesOf() {
    return uint8_t((KeepsUpdate<T>::value ? 0 : PHASE_UPDATE) | (KeepsLateUpdate<T>::value ? 0 : PHASE_LATE_UPDATE) |
                   (KeepsFixedUpdate<T>::value ? 0 : PHASE_FIXED_UPDATE));
}
}  // namespace detail

}  // namespace engine
