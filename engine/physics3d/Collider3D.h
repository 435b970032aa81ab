#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics3d/Physics3DTypes.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld3D;

// Base of the 3D colliders. A collider on an object with a Rigidbody3D is that body's shape
// (the first collider of the object; others on it stay static); otherwise it is static and
// follows its object's position, scale and Orientation3D. A trigger takes no contact
// response: things pass through it and raise trigger events. Fields may change at any time:
// the world rebuilds the shape before the next step or query.
class Collider3D : public Component {
public:
    ~Collider3D() override;

    Vec3 center{};
    bool isTrigger = false;
    float friction = 0.5f;
    float bounciness = 0;

    // The Rigidbody3D on the same object, or null.
    Rigidbody3D* AttachedRigidbody() const;
    int Layer() const;

    enum class Kind { Sphere, Box };
    virtual Kind ShapeKind() const = 0;
    // Radius (sphere) or full size (box), before the object's scale.
    virtual Vec3 ShapeSize() const = 0;

protected:
    Collider3D();

private:
    friend class PhysicsWorld3D;
    friend class Rigidbody3D;
    PhysicsWorld3D* world = nullptr;
    btCollisionObject* object = nullptr;  // a rigid body when attached to one
    btCollisionShape* shape = nullptr;
    btCollisionShape* childShape = nullptr;  // under a compound when `center` is not zero
    Rigidbody3D* boundBody = nullptr;
    float signature[12] = {};
    Vec3 lastPosition{};
    Quat lastRotation{};
    bool refused = false;
};

class SphereCollider3D : public Collider3D {
public:
    float radius = 0.5f;
    Kind ShapeKind() const override { return Kind::Sphere; }
    Vec3 ShapeSize() const override { return {radius, radius, radius}; }
};

class BoxCollider3D : public Collider3D {
public:
    Vec3 size{1, 1, 1};
    Kind ShapeKind() const override { return Kind::Box; }
    Vec3 ShapeSize() const override { return size; }
};

}  // namespace engine
