#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, active flag, ordered children, components and a
// simple transform (position, scale, rotation about z in degrees).
class GameObject : public Object {
public:
    // New object under `parent`, or at the root of the scene being built / the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // First active object with this name in the loaded scenes (persistent ones included).
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    GameObject* Parent() const { return parent; }
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    size_t ChildCount() const;
    GameObject* GetChild(size_t i) const;
    std::vector<GameObject*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Direct child by name.
    GameObject* FindChild(const std::string& childName) const;
    // Any descendant by name, depth first.
    GameObject* FindDeep(const std::string& childName) const;
    GameObject* Root();
    bool IsDescendantOf(const GameObject* other) const;

    Scene* GetScene() const { return scene; }

    // Transform.
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, unbounded
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->phases = detail::PhasesOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->removed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->removed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (ShowsChild(ch.get()))
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    std::vector<Component*> AllComponents() const;

private:
    friend class Engine;
    friend class Scene;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children)
            if (ShowsChild(ch.get())) ch->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* s);
    // A live parent hides its destroyed children; a dying one still sees them (for cleanup).
    bool ShowsChild(const GameObject* c) const { return c->IsAlive() || !IsAlive(); }
    void MarkTreeDead();

    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// A template builds an object under a parent; stands in for the editor's prefabs.
using Template = std::function<GameObject*(GameObject* parent)>;
// Instantiating runs the template inside a construction scope: Awake runs after it returns.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);

// Deferred destroy: the object leaves lookups at once and is freed at the end of the frame.
void Destroy(GameObject* go);
void Destroy(Component* c);
// Keeps a root object alive across single scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
