/*
 * Ties a collider's lifetime to its registration in the 3D world, and finds its body and layer
 * through its object.
 */
#include "engine/physics3d/Collider3D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace engine {

Collider3D::Collider3D() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->Register(this);
}

Collider3D::~Collider3D() {
    if (world) world->Unregister(this);
}

// Looked up afresh on each call, so a body added or removed later is noticed; one no longer alive
// counts as none.
Rigidbody3D* Collider3D::AttachedRigidbody() const {
    const GameObject* go = gameObject();
    auto* rb = go ? go->GetComponent<Rigidbody3D>() : nullptr;
    return rb && rb->IsAlive() ? rb : nullptr;
}

// Layers are shared with the 2D world: one PhysicsLayer per object.
int Collider3D::Layer() const { return Physics2D::GetLayer(gameObject()); }

}  // namespace engine
