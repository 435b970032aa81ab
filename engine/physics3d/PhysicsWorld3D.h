#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics3d/Physics3DTypes.h"

namespace engine {

class Engine;

// The 3D simulation of one engine over Bullet. Created on first use, stepped once per fixed
// step (a force or torque lasts exactly that step; none at time scale 0) and released when
// the engine shuts down. Gravity (0, -9.81, 0). Contact and trigger events come from
// comparing the touching pairs of this step with the last one, delivered after the step.
class PhysicsWorld3D {
public:
    static PhysicsWorld3D* Get();
    ~PhysicsWorld3D();
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    Vec3 Gravity() const;
    void SetGravity(Vec3 g);
    bool queriesHitTriggers = true;

    void Step(float dt);
    void SyncTransforms();
    long StepCount() const { return stepCount; }

    // Every collider the ray meets within `distance`, nearest first.
    std::vector<RaycastHit3D> RaycastAll(const Ray3& ray, float distance, LayerMask layerMask);

    void Register(Collider3D* c);
    void Unregister(Collider3D* c);
    void Register(Rigidbody3D* rb);
    void Unregister(Rigidbody3D* rb);

    struct Impl;

private:
    explicit PhysicsWorld3D(Engine& e);
    void SyncCollider(Collider3D* c);
    void Unbind(Collider3D* c);
    void WriteBack();
    void CollectAndDeliver();

    Engine* engine;
    int hookId = 0;
    long stepCount = 0;
    std::unique_ptr<Impl> impl;
    std::vector<Collider3D*> colliders;  // in creation order
    std::vector<Rigidbody3D*> bodies;

    struct Pair {
        Ref<Collider3D> a, b;
        bool trigger = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, Pair> touching;  // from the previous step
};

}  // namespace engine
