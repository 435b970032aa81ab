#pragma once
// Lookups over the scene tree and construction scopes (objects and components themselves are
// in GameObject.h and Component.h).
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class T>
bool ComponentEnabled(T* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<Component*>(c)->Enabled();
    else {
        auto* comp = dynamic_cast<Component*>(c);
        return comp && comp->Enabled();
    }
}

// First live component of type T (or derived) on an active object, optionally in one scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false, Scene* scene = nullptr) {
    T* found = nullptr;
    Engine::Current().ForEachObject(
        [&](GameObject* g) {
            if (!includeInactive && !g->ActiveInHierarchy()) return true;
            for (auto* c : g->GetComponents<T>()) {
                if (includeInactive || ComponentEnabled(c)) {
                    found = c;
                    return false;
                }
            }
            return true;
        },
        scene);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false, Scene* scene = nullptr) {
    std::vector<T*> out;
    Engine::Current().ForEachObject(
        [&](GameObject* g) {
            if (!includeInactive && !g->ActiveInHierarchy()) return true;
            for (auto* c : g->GetComponents<T>())
                if (includeInactive || ComponentEnabled(c)) out.push_back(c);
            return true;
        },
        scene);
    return out;
}

// RAII construction scope (see Engine::BeginConstruction).
class ConstructionScope {
public:
    ConstructionScope() { Engine::Current().BeginConstruction(); }
    ~ConstructionScope() { Engine::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
