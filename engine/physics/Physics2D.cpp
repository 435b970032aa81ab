/*
 * Static calls are forwarded to the current PhysicsWorld2D, which is fetched anew each time. When
 * there is none, setters do nothing and queries return empty results, so callers need no check of
 * their own. Queries pass the layer mask and the ignored object on as one filter, and the
 * single-result forms take the first entry of the matching list. Layers are kept apart from the
 * world, in a PhysicsLayer component on the object.
 */
#include "engine/physics/Physics2D.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayer.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
// Looked up at the time of the call, so it follows the hierarchy as it is now, not as it was when
// the hit was made.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

// Only the object's own component counts; a layer set on a parent is not inherited.
int Physics2D::GetLayer(const GameObject* go) {
    if (!go) return DEFAULT_LAYER;
    auto* l = go->GetComponent<PhysicsLayer>();
    return l ? l->layer : DEFAULT_LAYER;
}

void Physics2D::SetLayer(GameObject* go, int layer) {
    if (!go) return;
    // Valid layers are 0 to 31. A call with 32 is logged and leaves the old layer in place.
    if (layer < 0 || layer > 31) {
        Log::Error("[Physics2D] Layer out of range: " + std::to_string(layer));
        return;
    }
    auto* l = go->GetComponent<PhysicsLayer>();
    // The component is added on the first SetLayer; until then GetLayer answers with
    // DEFAULT_LAYER.
    if (!l) l = go->AddComponent<PhysicsLayer>();
    l->layer = layer;
}

Vec2 Physics2D::Gravity() {
    auto* w = PhysicsWorld2D::Get();
    // A zero vector can therefore mean either no gravity or no world.
    return w ? w->Gravity() : Vec2{};
}
void Physics2D::SetGravity(Vec2 g) {
    // Without a world the value is not remembered, so it has to be set again once one exists.
    if (auto* w = PhysicsWorld2D::Get()) w->SetGravity(g);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = PhysicsWorld2D::Get()) w->IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld2D::Get();
    return w && w->GetIgnoreLayerCollision(a, b);
}
bool Physics2D::QueriesHitTriggers() {
    auto* w = PhysicsWorld2D::Get();
    // Reads true without a world, unlike GetIgnoreLayerCollision, which reads false.
    return !w || w->queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool on) {
    if (auto* w = PhysicsWorld2D::Get()) w->queriesHitTriggers = on;
}
void Physics2D::SyncTransforms() {
    if (auto* w = PhysicsWorld2D::Get()) w->SyncTransforms();
}

namespace {
// Takes the list by value so that its first element can be moved out. An empty list gives a
// value-initialized T, which for the Collider2D pointers of the overlap queries is null.
template <class T>
T FirstOf(std::vector<T> all) {
    return all.empty() ? T{} : std::move(all.front());
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                                                const GameObject* ignore) {
    auto* w = PhysicsWorld2D::Get();
    // The braces build the world's query filter from the mask and the ignored object; the other
    // queries do the same.
    return w ? w->RaycastAll(origin, direction, distance, {layerMask, ignore}) : std::vector<RaycastHit2D>{};
}
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                                const GameObject* ignore) {
    // The whole list is gathered and all but its first entry dropped, so this costs as much as
    // RaycastAll. Which hit comes first is decided by the order the world returns.
    return FirstOf(RaycastAll(origin, direction, distance, layerMask, ignore));
}
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                                LayerMask layerMask, const GameObject* ignore) {
    auto* w = PhysicsWorld2D::Get();
    return w ? w->BoxCastAll(center, size, angle, direction, distance, {layerMask, ignore})
             : std::vector<RaycastHit2D>{};
}
RaycastHit2D Physics2D::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask layerMask, const GameObject* ignore) {
    // Shares the missing-world handling of BoxCastAll, whose empty list becomes a default hit.
    return FirstOf(BoxCastAll(center, size, angle, direction, distance, layerMask, ignore));
}
RaycastHit2D Physics2D::CircleCast(Vec2 center, float radius, Vec2 direction, float distance, LayerMask layerMask,
                                   const GameObject* ignore) {
    auto* w = PhysicsWorld2D::Get();
    // This one asks the world for the list directly, so it needs its own check for a missing
    // world.
    return w ? FirstOf(w->CircleCastAll(center, radius, direction, distance, {layerMask, ignore})) : RaycastHit2D{};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask layerMask, const GameObject* ignore) {
    auto* w = PhysicsWorld2D::Get();
    return w ? w->OverlapPointAll(point, {layerMask, ignore}) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layerMask, const GameObject* ignore) {
    // Null means that nothing matched or that no world exists; the two cases can't be told apart
    // here.
    return FirstOf(OverlapPointAll(point, layerMask, ignore));
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask layerMask,
                                                     const GameObject* ignore) {
    auto* w = PhysicsWorld2D::Get();
    return w ? w->OverlapCircleAll(center, radius, {layerMask, ignore}) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask layerMask, const GameObject* ignore) {
    // Where several colliders overlap the circle, the one returned is simply the first in the
    // world's list; no distance is compared here.
    return FirstOf(OverlapCircleAll(center, radius, layerMask, ignore));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask layerMask,
                                                  const GameObject* ignore) {
    auto* w = PhysicsWorld2D::Get();
    return w ? w->OverlapBoxAll(center, size, angle, {layerMask, ignore}) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask layerMask,
                                  const GameObject* ignore) {
    // As with the point and circle forms, use the list version when more than one collider
    // matters.
    return FirstOf(OverlapBoxAll(center, size, angle, layerMask, ignore));
}

}  // namespace engine
