// The scene tree: objects, components, their lifecycle and deferred destruction.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternal.h"

namespace engine {

// Only the end of the outermost scope runs the held-back callbacks: with depth 2 the first call
// just lowers it to 1, and the second does the walk.
void Engine::EndConstruction() {
    if (constructionDepth == 0) return;
    if (--constructionDepth > 0) return;
    // Index walk: Awake may add components, which run in the same pass.
    for (size_t i = 0; i < deferredLifecycle.size(); ++i) {
        Component* c = deferredLifecycle[i].Get();
        if (!c) continue;
        // An Awake that opens and ends its own scope re-enters this function. The inner walk
        // handles the remaining entries and clears the list, which ends the outer walk; entries
        // seen twice do no harm, as RefreshComponent acts only on changes.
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

// Brings a component's callbacks in line with its present state, and does nothing when they
// already agree. Awake runs once, the first time the object is active, even if the component is
// disabled; OnEnable and OnDisable then alternate.
void Engine::RefreshComponent(Component* c) {
    GameObject* go = c->owner;
    // Components added in a construction scope get their turn when it ends.
    if (c->pendingLifecycle || !c->IsAlive() || !go || !go->IsAlive()) return;
    if (go->ActiveInHierarchy() && !c->awoken) {
        // Set before the call, so a refresh triggered from inside Awake cannot run it again.
        c->awoken = true;
        c->Awake();
    }
    // Worked out after Awake, which may have disabled, deactivated or destroyed the component; in
    // that case OnEnable is not called.
    bool want = c->IsAlive() && go->IsAlive() && c->enabled && go->ActiveInHierarchy();
    if (want && !c->enableCalled) {
        SetEnableCalled(c, true);
        c->OnEnable();
    } else if (!want && c->enableCalled) {
        SetEnableCalled(c, false);
        c->OnDisable();
        // Connections held here last only while the component is enabled, so OnEnable has to make
        // them anew each time.
        c->connections.DisconnectAll();
    }
}

void Engine::RefreshTree(GameObject* go) {
    // A callback may destroy go; the reference shows that, and the walk then stops.
    Ref<GameObject> keep(go);
    for (size_t i = 0; i < go->components.size(); ++i) {
        if (!keep) return;
        RefreshComponent(go->components[i].get());
    }
    // A copy, so callbacks that reparent or add children do not disturb the loop.
    auto kids = go->Children();
    for (auto* k : kids)
        if (k->IsAlive()) RefreshTree(k);
}

void Engine::OnActiveChanged(GameObject* go) {
    // Routines stop before any OnDisable runs.
    if (!go->ActiveInHierarchy()) StopRoutinesUnder(go);
    RefreshTree(go);
}

// ---------------------------------------------------------------- objects

Scene* Engine::CreationScene() {
    // The scene being built comes before the active one, so a builder's root objects land in its
    // own scene. With neither, a loaded "Untitled" scene is made and becomes active, without
    // raising any scene event.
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

// Takes ownership for the scene and points the whole subtree at it.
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
    // Being persistent already is not an error; there is just nothing to move.
    if (!from || from == persistentScene.get()) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [go](auto& p) { return p.get() == go; });
    if (it == from->roots.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots.erase(it);
    AdoptRoot(std::move(owned), persistentScene.get());
    orderDirty = true;
}

// The tree counts as dead from here on, but its callbacks and the freeing wait for FlushDestroys.
// A second request, or one for a child of a dead object, returns at the first line.
void Engine::RequestDestroy(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    StopRoutinesUnder(go);
    go->MarkTreeDead();
    destroyQueue.push_back(go);
}

void Engine::RequestDestroy(Component* c) {
    if (!c || !c->IsAlive()) return;
    StopRoutinesOf(c);
    // Hides the component from AllComponents at once, while it stays in memory until the flush.
    c->removed = true;
    c->MarkDead();
    componentDestroyQueue.emplace_back(c->owner, c);
}

// Pairs the callbacks: OnDisable only after OnEnable, OnDestroy only after Awake. The flags make a
// repeat call harmless, which matters when a child and its parent are both queued.
void Engine::CallDisableDestroy(Component* c) {
    if (c->enableCalled) {
        SetEnableCalled(c, false);
        c->OnDisable();
    }
    // Cut before OnDestroy, so events no longer arrive during it; the second call below drops
    // whatever OnDestroy itself connected.
    c->connections.DisconnectAll();
    if (c->awoken && !c->destroyCalled) {
        c->destroyCalled = true;
        c->OnDestroy();
    }
    c->connections.DisconnectAll();
}

void Engine::CallDisableDestroy(GameObject* go) {
    // Index walks, because callbacks may add components or children to this object. Its own
    // components go before its children's.
    for (size_t i = 0; i < go->components.size(); ++i) CallDisableDestroy(go->components[i].get());
    for (size_t i = 0; i < go->children.size(); ++i) CallDisableDestroy(go->children[i].get());
}

void Engine::DestroyNow(GameObject* go) {
    std::vector<std::unique_ptr<GameObject>>* container = go->parent ? &go->parent->children : (go->scene ? &go->scene->roots : nullptr);
    if (!container) return;
    auto it = std::find_if(container->begin(), container->end(), [go](auto& p) { return p.get() == go; });
    if (it == container->end()) return;
    // Taken out of the container first, so that the list is already in order when the destructor
    // runs.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    container->erase(it);
    doomed.reset();
}

void Engine::RunDestroyCallbacks() {
    // Callbacks first, while every doomed object is still in memory. They may destroy more
    // objects or components, so go on until both queues stop growing.
    size_t ci = 0, oi = 0;
    // The two positions are kept across rounds, so each entry is visited once; a component queued
    // by an object's OnDestroy sends the loop round again.
    while (ci < componentDestroyQueue.size() || oi < destroyQueue.size()) {
        for (; ci < componentDestroyQueue.size(); ++ci) CallDisableDestroy(componentDestroyQueue[ci].second);
        for (; oi < destroyQueue.size(); ++oi) CallDisableDestroy(destroyQueue[oi]);
    }
}

void Engine::FlushDestroys() {
    RunDestroyCallbacks();
    for (auto& [owner, c] : componentDestroyQueue) {
        if (!owner) continue;
        // A component whose owner is dying is not erased by itself, since the owner's destructor
        // frees it.
        bool ownerDying = std::find(destroyQueue.begin(), destroyQueue.end(), owner) != destroyQueue.end() || !owner->IsAlive();
        if (ownerDying) continue;  // goes with its object
        auto& comps = owner->components;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [c = c](auto& p) { return p.get() == c; }), comps.end());
    }
    componentDestroyQueue.clear();
    // Free only top-most doomed objects; their subtrees go with them.
    std::vector<GameObject*> tops;
    // If a child was destroyed and then its parent, both are queued, but the child's parent is
    // dead, so only the parent is a top. Freeing it deletes the child, and a second entry would
    // then point to freed memory.
    for (GameObject* g : destroyQueue)
        if (!g->parent || g->parent->IsAlive()) tops.push_back(g);
    destroyQueue.clear();
    for (GameObject* g : tops) DestroyNow(g);
}

// Runs the destroy callbacks for everything in the scene at once, without waiting for the flush,
// and then hands the objects to objectGraveyard.
void Engine::DestroySceneObjects(Scene* s) {
    // A callback may make new objects in this scene: take them too.
    for (size_t done = 0; done < s->roots.size();) {
        // Works in rounds: with three roots, all three are marked dead before the first callback.
        // If a callback adds a fourth, the next round handles index 3 alone.
        size_t end = s->roots.size();
        for (size_t i = done; i < end; ++i)
            if (s->roots[i]->IsAlive()) {
                StopRoutinesUnder(s->roots[i].get());
                s->roots[i]->MarkTreeDead();
            }
        // Roots that were dead before are included, as their queued callbacks may not have run
        // yet.
        for (size_t i = done; i < end; ++i) CallDisableDestroy(s->roots[i].get());
        done = end;
    }
    // These objects have had their callbacks and now belong to the graveyard, so the next flush
    // must not handle them again.
    destroyQueue.erase(std::remove_if(destroyQueue.begin(), destroyQueue.end(), [s](GameObject* g) { return g->scene == s; }),
                       destroyQueue.end());
    componentDestroyQueue.erase(std::remove_if(componentDestroyQueue.begin(), componentDestroyQueue.end(),
                                               [s](auto& p) { return p.first && p.first->scene == s; }),
                                componentDestroyQueue.end());
    // Components that died before their first Awake are dropped from the waiting list.
    for (auto it = deferredLifecycle.begin(); it != deferredLifecycle.end();)
        it = (!it->Get()) ? deferredLifecycle.erase(it) : it + 1;
    // Freed at the end of the frame: handlers still to run may hold pointers into them.
    for (auto& root : s->roots) objectGraveyard.push_back(std::move(root));
    s->roots.clear();
}

// ---------------------------------------------------------------- GameObject / Component

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() {
    // Children first, then components, so OnDestroy code never sees freed siblings.
    children.clear();
    components.clear();
}

// The returned pointer does not own the object: the parent's child list does, or the scene's root
// list when there is no parent.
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
        // Inactive objects, and those below an inactive one, are not matched.
        if (g->ActiveInHierarchy() && g->name == n) {
            found = g;
            return false;
        }
        return true;
    });
    return found;
}

// One inactive ancestor is enough to make the whole branch inactive.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent)
        if (!g->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    // A dead object only records the flag; its remaining callbacks belong to the destroy pass.
    if (!IsAlive()) return;
    Engine::Current().OnActiveChanged(this);
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

// Sets marks only. Callbacks are left to the caller, so the whole tree already reads as dead when
// the first of them runs.
void GameObject::MarkTreeDead() {
    MarkDead();
    for (auto& c : components) c->MarkDead();
    for (auto& ch : children) ch->MarkTreeDead();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Must be set before OnComponentAdded, which may run Awake straight away.
    raw->owner = this;
    components.push_back(std::move(c));
    // Added to a dying object: it is owned and freed with it, but never wakes.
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

// An object counts as its own descendant. SetParent relies on this to refuse parenting an object
// to itself, and StopRoutinesUnder to include the root.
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

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one further on.
GameObject* GameObject::FindDeep(const std::string& n) const {
    for (auto& c : children) {
        if (!ShowsChild(c.get())) continue;
        if (c->name == n) return c.get();
        if (auto* f = c->FindDeep(n)) return f;
    }
    return nullptr;
}

// A position in the raw list, so children that GetChild skips are counted here.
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
    // Clamped after the object is taken out: among three siblings two remain, so 5 becomes 2, the
    // end of the list, and -1 becomes 0.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
    if (Engine::Exists()) Engine::Current().OnHierarchyChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Without this check the branch would own itself and every walk up the parents would loop for
    // ever.
    if (newParent && newParent->IsDescendantOf(this)) {
        Log::Error("Cannot parent " + name + " under its own descendant");
        return;
    }
    // Position and activity both depend on the old parent, so they are read before the links
    // change.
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
        // A detached object stays in its own scene if that is loaded; otherwise CreationScene
        // decides.
        Scene* target = scene && scene->loaded ? scene : e.CreationScene();
        target->roots.push_back(std::move(self));
        SetSceneRecursive(target);
    }
    // Keeps the world position only; local rotation and scale stay as they are and now combine
    // with the new parent's.
    if (worldPositionStays) SetPosition(world);
    Engine::Current().OnHierarchyChanged();
    // Callbacks come last, when the tree is consistent again, and only if the move changed the
    // effective activity.
    if (wasActive != ActiveInHierarchy() && IsAlive()) Engine::Current().OnActiveChanged(this);
}

// Turns x towards y for positive degrees: (1, 0) by 90 becomes (0, 1), and z is untouched.
static Vec3 RotateZ(Vec3 v, float degrees) {
    float r = degrees * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

static float WorldRotation(const GameObject* g) {
    float r = 0;
    // All rotations are about the z axis, so angles along the parent chain simply add up.
    for (; g; g = g->Parent()) r += g->localRotation;
    return r;
}

// Multiplies scales axis by axis and ignores rotation: 3 under a parent of 2 gives 6.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* g = parent; g; g = g->parent) s = {s.x * g->localScale.x, s.y * g->localScale.y, s.z * g->localScale.z};
    return s;
}

// Scales, rotates, then shifts. With a parent at (10, 0), scale 2 and rotation 90, local (1, 0)
// becomes (2, 0), then (0, 2), then world (10, 2).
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
    // Undoes Position in reverse: world (10, 2) less (10, 0) is (0, 2), turned by -90 is (2, 0),
    // and divided by scale 2 is (1, 0).
    Vec3 d = RotateZ(world - parent->Position(), -WorldRotation(parent));
    localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : d.z};
}

GameObject* Instantiate(const Template& t, GameObject* parent) {
    if (!t) return nullptr;
    // Components made by the template wait for the scope to end, so their Awake sees the finished
    // tree, and they run before the caller gets the pointer unless an outer scope is open.
    ConstructionScope scope;
    return t(parent);
}

void Destroy(GameObject* go) {
    // Null is ignored before the engine is asked for.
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
// enableCalled is still false during Awake, so this is too.
bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled && enableCalled && owner && owner->ActiveInHierarchy(); }
// The routine is tied to the object's activity, not to the enabled flag: disabling the component
// alone leaves it running, while deactivating the object stops it.
Coroutine Component::StartCoroutine(Routine r) { return Engine::Current().StartRoutine(std::move(r), this); }
void Component::StopCoroutine(const Coroutine& c) { Engine::Current().StopRoutine(c.State()); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace engine
