/*
 * Holds each property in the component's settings and, once it exists, in the Box2D body. Most
 * setters store the value first, then pass it on through Body(), which asks the world to create a
 * body if needed. Forces act on the body alone and are dropped without one, while target poses and
 * the simulated flag are only recorded here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
// Radians per degree: multiply going into Box2D, divide coming out, so 180 degrees becomes about
// 3.14.
constexpr float DEG = 3.14159265358979f / 180.f;
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::Rigidbody2D() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Get()) w->Register(this);
}

Rigidbody2D::~Rigidbody2D() {
    if (world) world->Unregister(this);
}

// Const getters such as Mass() may create the body through this, hence the const_cast. The result
// can still be null, so callers check it.
b2Body* Rigidbody2D::Body() const {
    if (world && IsAlive()) world->EnsureBody(const_cast<Rigidbody2D*>(this));
    return body;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    settings.type = type;
    if (b2Body* b = Body()) b->SetType(ToB2(type));
}

// Reads the body directly rather than through Body(), so asking for the velocity triggers no sync
// or creation.
Vec2 Rigidbody2D::Velocity() const {
    if (!body) return settings.velocity;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vec2 v) {
    settings.velocity = v;
    if (b2Body* b = Body()) b->SetLinearVelocity({v.x, v.y});
}
float Rigidbody2D::AngularVelocity() const { return body ? body->GetAngularVelocity() / DEG : settings.angularVelocity; }
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    settings.angularVelocity = degreesPerSecond;
    if (b2Body* b = Body()) b->SetAngularVelocity(degreesPerSecond * DEG);
}
void Rigidbody2D::SetGravityScale(float s) {
    settings.gravityScale = s;
    if (b2Body* b = Body()) b->SetGravityScale(s);
}
void Rigidbody2D::SetDrag(float d) {
    settings.drag = d;
    if (b2Body* b = Body()) b->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    settings.angularDrag = d;
    if (b2Body* b = Body()) b->SetAngularDamping(d);
}
void Rigidbody2D::SetFreezeRotation(bool on) {
    settings.freezeRotation = on;
    if (b2Body* b = Body()) b->SetFixedRotation(on);
}
void Rigidbody2D::SetSimulated(bool on) { settings.simulated = on; }
float Rigidbody2D::Mass() const {
    b2Body* b = Body();
    return b ? b->GetMass() : 0;
}
Vec2 Rigidbody2D::Position() const {
    if (b2Body* b = Body()) return {b->GetPosition().x, b->GetPosition().y};
    return lastPosition;
}
float Rigidbody2D::Rotation() const {
    if (b2Body* b = Body()) return b->GetAngle() / DEG;
    return lastRotation;
}

void Rigidbody2D::MovePosition(Vec2 target) { movePosition = target; }
void Rigidbody2D::MoveRotation(float degrees) { moveRotation = degrees; }

// A force accumulates until the step, while an impulse changes velocity at once: on mass 2, an
// impulse of 6 adds 3 units per second, a force of 6 over 0.02 s adds 0.06. The final true wakes a
// sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else b->ApplyForceToCenter({force.x, force.y}, true);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Body();
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

}  // namespace engine
