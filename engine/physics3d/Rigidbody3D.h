#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quat.h"
#include "engine/physics3d/Physics3DTypes.h"

class btRigidBody;

namespace engine {

class PhysicsWorld3D;
class Collider3D;

// A Bullet body for its object, shaped by the first Collider3D on the same object. Dynamic
// bodies write their position (and Orientation3D) back after each step; moving the object by
// hand teleports the body before the next step. Kinematic bodies follow their object and
// push dynamic ones. Angular velocity is in radians per second about each world axis.
// Forces and torques last one fixed step.
class Rigidbody3D : public Component {
public:
    Rigidbody3D();
    ~Rigidbody3D() override;

    RigidbodyType3D BodyType() const { return type; }
    void SetBodyType(RigidbodyType3D t) { type = t; }
    bool IsKinematic() const { return type == RigidbodyType3D::Kinematic; }
    float mass = 1;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    Vec3 Position() const;
    Quat Rotation() const;

    void AddForce(Vec3 force, ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(Vec3 torque, ForceMode3D mode = ForceMode3D::Force);

private:
    friend class PhysicsWorld3D;
    friend class Collider3D;
    Collider3D* BoundCollider() const;  // brings the world up to date first
    static btRigidBody* BodyOf(const Collider3D* c);

    RigidbodyType3D type = RigidbodyType3D::Dynamic;
    PhysicsWorld3D* world = nullptr;
    Collider3D* collider = nullptr;  // the collider holding the Bullet body, while it exists
    // Kept while there is no Bullet body yet.
    Vec3 velocity{}, angularVelocity{};
    Vec3 pendingForce{}, pendingTorque{};
    Vec3 stepStartVelocity{};
};

}  // namespace engine
