/*
 * Passes velocity, force and torque calls on to the Bullet body if there is one, and otherwise
 * works on values kept in the component. Setters and force calls first let the world sync, so a
 * body created in the same frame can already have its Bullet counterpart, while getters read
 * without syncing. Plain forces and torques are summed for PhysicsWorld3D to apply in its next
 * step.
 */
#include "engine/physics3d/Rigidbody3D.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/physics3d/PhysicsWorld3D.h"

namespace engine {

namespace {
btVector3 B(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
}  // namespace

Rigidbody3D::Rigidbody3D() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->Register(this);
}

Rigidbody3D::~Rigidbody3D() {
    if (world) world->Unregister(this);
}

// Syncs the whole world, but just while no collider is bound; the result is still null if the
// object has no usable collider.
Collider3D* Rigidbody3D::BoundCollider() const {
    if (world && IsAlive() && !collider) world->SyncTransforms();
    return collider;
}


// The world sets a body's collider after building the Bullet body and clears it in Unbind, so a
// bound collider has an object.
btRigidBody* Rigidbody3D::BodyOf(const Collider3D* c) { return c ? btRigidBody::upcast(c->object) : nullptr; }

Vec3 Rigidbody3D::Velocity() const {
    auto* b = BodyOf(collider);
    return b ? V(b->getLinearVelocity()) : velocity;
}
void Rigidbody3D::SetVelocity(Vec3 v) {
    velocity = v;
    if (auto* b = BodyOf(BoundCollider())) b->setLinearVelocity(B(v));
}
Vec3 Rigidbody3D::AngularVelocity() const {
    auto* b = BodyOf(collider);
    return b ? V(b->getAngularVelocity()) : angularVelocity;
}
void Rigidbody3D::SetAngularVelocity(Vec3 v) {
    angularVelocity = v;
    if (auto* b = BodyOf(BoundCollider())) b->setAngularVelocity(B(v));
}
Vec3 Rigidbody3D::Position() const { return gameObject() ? gameObject()->Position() : Vec3{}; }
Quat Rigidbody3D::Rotation() const { return Orientation3D::Of(gameObject()); }

void Rigidbody3D::AddForce(Vec3 force, ForceMode3D mode) {
    if (IsKinematic()) return;
    auto* b = BodyOf(BoundCollider());
    switch (mode) {
        case ForceMode3D::Force: pendingForce += force; break;
        // Bullet divides an impulse by the mass itself. Without a body the same is done here: 6 on
        // mass 2 adds 3.
        case ForceMode3D::Impulse:
            if (b) b->applyCentralImpulse(B(force));
            else velocity += force / (mass > 1e-4f ? mass : 1e-4f);
            break;
        case ForceMode3D::VelocityChange:
            if (b) b->setLinearVelocity(b->getLinearVelocity() + B(force));
            else velocity += force;
            break;
    }
}

void Rigidbody3D::AddTorque(Vec3 torque, ForceMode3D mode) {
    if (IsKinematic()) return;
    auto* b = BodyOf(BoundCollider());
    if (mode == ForceMode3D::Force) pendingTorque += torque;
    else if (b && mode == ForceMode3D::Impulse) b->applyTorqueImpulse(B(torque));
    else if (b) b->setAngularVelocity(b->getAngularVelocity() + B(torque));
}

}  // namespace engine
