#pragma once
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;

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

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled = false;
    bool removed = false;  // destroyed on its own (not with its object)
    bool pendingLifecycle = false;  // added in a construction scope that has not ended
    ConnectionList connections;
};

}  // namespace engine
