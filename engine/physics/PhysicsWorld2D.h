#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes2D.h"

namespace engine {

class Engine;

// Everything a query is allowed to see.
struct QueryFilter2D {
    LayerMask layerMask = ~LayerMask(0);
    const GameObject* ignore = nullptr;  // colliders on this object and its children are skipped
};

// The 2D simulation of one engine. Created on first use, stepped by the engine's fixed step
// (so it stops at time scale 0) and released when the engine shuts down.
// One world unit is one Box2D metre; keep moving bodies between about 0.1 and 10 units.
class PhysicsWorld2D {
public:
    // The running engine's world, created on first use; null without an engine or while
    // the engine is shutting down.
    static PhysicsWorld2D* Get();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    // A ray or cast that starts inside a collider hits it at distance 0.
    bool queriesStartInColliders = true;

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    // One simulation step: sync transforms, simulate, write poses back, deliver events.
    void Step(float dt);
    // Brings Box2D up to date with the scene (queries do this themselves).
    void SyncTransforms();

    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, const QueryFilter2D& f);
    std::vector<RaycastHit2D> BoxCastAll(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                         const QueryFilter2D& f);
    std::vector<RaycastHit2D> CircleCastAll(Vec2 center, float radius, Vec2 direction, float distance,
                                            const QueryFilter2D& f);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, const QueryFilter2D& f);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, const QueryFilter2D& f);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, const QueryFilter2D& f);

    // Number of steps simulated so far.
    long StepCount() const { return stepCount; }

    // Registration by the components themselves.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    // Syncs the world and creates the body when it has none yet.
    void EnsureBody(Rigidbody2D* rb);
    bool ColliderOverlapsPoint(const Collider2D* c, Vec2 p);

    struct Impl;

private:
    explicit PhysicsWorld2D(Engine& e);
    void CreateBody(Rigidbody2D* rb);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void Unbind(Collider2D* c);
    static void DestroyFixtures(Collider2D* c);
    void DestroyBody(Rigidbody2D* rb);
    void ApplyMoves(float dt);
    void WriteBack();
    void CollectAndDeliver();
    bool Accept(const Collider2D* c, const QueryFilter2D& f) const;
    std::vector<RaycastHit2D> ShapeCast(const std::vector<Vec2>& vertices, float radius, Vec2 center, Vec2 direction,
                                        float distance, const QueryFilter2D& f);
    std::vector<Collider2D*> OverlapShape(const std::vector<Vec2>& vertices, float radius, Vec2 center,
                                          const QueryFilter2D& f);

    Engine* engine;
    int hookId = 0;
    long stepCount = 0;
    std::unique_ptr<Impl> impl;
    std::vector<Collider2D*> colliders;  // in creation order
    std::vector<Rigidbody2D*> bodies;
    uint32_t ignoreMatrix[32] = {};

    struct Pair {
        Ref<Collider2D> a, b;
        bool trigger = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, Pair> touching;  // from the previous step
};

}  // namespace engine
