#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// One bit per physics layer (0..31).
using LayerMask = uint32_t;

// What a contact handler learns about a collision. Pointers are valid for the call only.
struct Collision2D {
    Collider2D* self = nullptr;   // the handler's own collider
    Collider2D* other = nullptr;  // the collider it touches
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec2 point{};                      // first contact point (none on exit)
    Vec2 normal{};                     // from the other collider towards this one
    Vec2 relativeVelocity{};           // the other body's velocity minus this one's
    int contactCount = 0;
};

// Implemented by components that want trigger events of colliders on their object (or on
// child colliders of their rigidbody). Delivered after the physics step, never from inside it.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

// Result of a ray or shape cast; empty (false) when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // distance / the cast's length
    Vec2 centroid{};     // where the cast shape's centre was at the hit (equals point for rays)

    explicit operator bool() const { return static_cast<bool>(collider); }
    GameObject* gameObject() const;
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
