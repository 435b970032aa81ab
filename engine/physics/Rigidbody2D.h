#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes2D.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

// A Box2D body for its object. Dynamic bodies write their pose back to the object after
// each step; moving the object by hand teleports the body before the next step.
// Angles are in degrees, angular velocity in degrees per second.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return settings.type; }
    void SetBodyType(RigidbodyType2D type);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return settings.gravityScale; }
    void SetGravityScale(float s);
    // Linear damping.
    float Drag() const { return settings.drag; }
    void SetDrag(float d);
    float AngularDrag() const { return settings.angularDrag; }
    void SetAngularDrag(float d);
    bool FreezeRotation() const { return settings.freezeRotation; }
    void SetFreezeRotation(bool on);
    // Bodies that are not simulated leave the world (no contacts, no queries).
    bool Simulated() const { return settings.simulated; }
    void SetSimulated(bool on);
    float Mass() const;
    // The body's pose as the simulation holds it.
    Vec2 Position() const;
    float Rotation() const;

    // Kinematic bodies reach the target in the next step (sweeping, so they push dynamic
    // bodies and cross triggers); other kinds are placed there at the start of the step.
    void MovePosition(Vec2 target);
    void MoveRotation(float degrees);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

private:
    friend class PhysicsWorld2D;
    b2Body* Body() const;  // creates the body on first use

    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        Vec2 velocity{};
        float angularVelocity = 0;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        bool simulated = true;
    } settings;
    PhysicsWorld2D* world = nullptr;
    b2Body* body = nullptr;
    Vec2 lastPosition{};  // object pose after the last write-back or teleport
    bool refusedPose = false;  // its pose was no place in the world (logged once)
    float lastRotation = 0;
    std::optional<Vec2> movePosition;
    std::optional<float> moveRotation;
    bool movedThisStep = false;  // a kinematic move borrowed the velocity for one step
    Vec2 savedVelocity{};
    Vec2 stepStartVelocity{};  // for the relative velocity of new contacts
    float savedAngularVelocity = 0;
};

}  // namespace engine
