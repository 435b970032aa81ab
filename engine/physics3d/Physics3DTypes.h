#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Quat.h"

namespace engine {

class Collider3D;
class GameObject;
class Rigidbody3D;

enum class RigidbodyType3D { Dynamic, Kinematic };
enum class ForceMode3D { Force, Impulse, VelocityChange };

// One bit per physics layer (0..31), as in the 2D layer.
using LayerMask = uint32_t;

struct Ray3 {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a contact handler learns about a collision. Pointers are valid for the call only.
struct Collision3D {
    Collider3D* self = nullptr;
    Collider3D* other = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 point{};                      // a contact point (none on exit)
    Vec3 normal{};                     // from the other collider towards this one
    Vec3 relativeVelocity{};           // the other body's velocity minus this one's, before the step
};

// Components on a collider's object get its events, after the physics step, never inside it.
class ITriggerHandler3D {
public:
    virtual ~ITriggerHandler3D() = default;
    virtual void OnTriggerEnter(Collider3D* /*other*/) {}
    virtual void OnTriggerExit(Collider3D* /*other*/) {}
};

class ICollisionHandler3D {
public:
    virtual ~ICollisionHandler3D() = default;
    virtual void OnCollisionEnter(const Collision3D& /*collision*/) {}
    virtual void OnCollisionExit(const Collision3D& /*collision*/) {}
};

struct RaycastHit3D {
    Ref<Collider3D> collider;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
    GameObject* gameObject() const;
};

}  // namespace engine
