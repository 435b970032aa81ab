/*
 * Runs the cycle of one object at a time. Charging creates it behind the launch point and rolls it
 * in, Ready holds it there, and DirectionAndPower times the hold until release or timeout. Both
 * endings drop the object's references and return to Charging, which sees the empty slot and makes
 * the next object. Update drives the states, while FixedUpdate only keeps the object still outside
 * Charging.
 */
#include "minigames/throwgames/ThrowerBase.h"

#include "engine/input/Input.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/physics3d/Physics3D.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/penalty/ShootedObject.h"

using engine::Vec3;

namespace {
constexpr float READY_DISTANCE = 0.2f;
constexpr float PICK_RAY = 100;
}  // namespace

float ThrowerBase::PowerFor(float t) const {
    // A shorter hold throws harder. Outside the two time limits the power is clamped, and between
    // them it falls in a straight line, so shotTimeMax must be greater than shotTimeMin.
    if (t < shotTimeMin) return shotPowerMax;
    if (t > shotTimeMax) return shotPowerMin;
    // In ten-thousandths, as tuned: 0.375 s gives the middle power.
    return shotPowerMax - (t * 10000 - shotTimeMin * 10000) / (shotTimeMax * 10000 - shotTimeMin * 10000) *
                              (shotPowerMax - shotPowerMin);
}

Vec3 ThrowerBase::SpawnPoint() const {
    auto* p = shotPoint.Get();
    if (!p) return {};
    return p->Position() + engine::Orientation3D::Of(p).Rotate({0, 0, -offsetZShotPoint});
}

void ThrowerBase::Update() {
    // A waiting object that went (removed by its own rules) leaves room for the next one.
    if (state == ShotState::Ready && !obj) state = ShotState::Charging;
    switch (state) {
        case ShotState::Charging:
            ObjCharge();
            // Also checked while charging, so an object can be picked before it has finished
            // rolling in.
            CheckTrigger();
            break;
        case ShotState::Ready: CheckTrigger(); break;
        case ShotState::DirectionAndPower: DetectingShot(); break;
    }
}

// Holds the object still while it waits and while it is aimed.
void ThrowerBase::FixedUpdate() {
    // While charging the body has to keep its speed, or it would never reach the launch point.
    if (state == ShotState::Charging) return;
    if (auto* rb = objRigidbody.Get()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
}

void ThrowerBase::ObjCharge() {
    auto* point = shotPoint.Get();
    if (!point) return;
    // Creates only into an empty slot; later frames skip this and just test the distance below.
    if (!obj && objPrefab) {
        const Vec3 spawn = SpawnPoint();
        engine::GameObject* go = objPrefab(point);
        if (!go) return;
        go->SetPosition(spawn);
        if (!go->GetComponent<ShootedObject>()) go->AddComponent<ShootedObject>();
        NameObject(go);
        obj = engine::Ref<engine::GameObject>(go);
        objRigidbody = engine::Ref<engine::Rigidbody3D>(go->GetComponent<engine::Rigidbody3D>());
        const engine::Quat turn = engine::Orientation3D::Of(point);
        engine::Orientation3D::Set(go, turn);
        if (auto* rb = objRigidbody.Get()) {
            rb->SetVelocity({});
            rb->AddForce(turn.Rotate({0, 0, powerToRoll}), engine::ForceMode3D::Impulse);
        }
    }
    auto* o = obj.Get();
    // Within 0.2 m the object snaps onto the point, so each throw from Ready starts at the same
    // place.
    if (o && Vec3::Distance(point->Position(), o->Position()) <= READY_DISTANCE) {
        state = ShotState::Ready;
        o->SetPosition(point->Position());
    }
}

void ThrowerBase::CheckTrigger() {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    // touchPos.x doubles as the flag for a pending touch: zero or more means one is waiting for
    // movement, -1 means none.
    if (touchPos.x >= 0) {
        // The hold starts when the pointer first moves off the touch.
        if (pointer == touchPos) return;
        touchPos.x = -1;
        startTime = engine::Time::GetTime();
        state = ShotState::DirectionAndPower;
        return;
    }
    if (!engine::Input::GetMouseButtonDown(0)) return;
    auto* cam = cameraForShooter.Get();
    if (!cam) return;
    auto ray = cam->ScreenPointToRay(pointer);
    engine::RaycastHit3D hit = engine::Physics3D::Raycast({ray.origin, ray.direction}, PICK_RAY);
    auto* go = hit.gameObject();
    auto* shot = go ? go->GetComponent<ShootedObject>() : nullptr;
    // An object picked once is not picked again.
    if (!shot || shot->isActive) return;
    shot->ChangeActive();
    touchPos = pointer;
    shotPower = 0;
}

void ThrowerBase::DetectingShot() {
    const float elapsed = float(engine::Time::GetTime() - startTime);
    // Tested before the timeout, so a release in the very frame the time runs out still throws.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (obj) ShootObject(elapsed);
        state = ShotState::Charging;
        ForgetObject();
        return;
    }
    if (elapsed > timeoutForShot) {
        if (auto* o = obj.Get()) engine::Destroy(o);
        state = ShotState::Charging;
        ForgetObject();
    }
}

void ThrowerBase::ShootObject(float elapseTime) {
    const float power = PowerFor(elapseTime);
    shotPower = power;
    auto* cam = cameraForShooter.Get();
    auto* point = shotPoint.Get();
    if (!cam || !point) return;
    const engine::Vec2 pointer = engine::Input::MousePosition();
    const Vec3 aim = cam->ScreenToWorldPoint({pointer.x, pointer.y, targetZ});
    // The lift is divided by the power, so weaker throws aim higher: with offsetY = 40, power 20
    // lifts the aim by 2 m and power 10 by 4 m. Normalizing leaves the speed to the power alone.
    direction = engine::Normalized(aim + Vec3{0, offsetY / power, 0} - point->Position());
    Launch(direction, power);
}

void ThrowerBase::Launch(Vec3 dir, float power) {
    auto* o = obj.Get();
    auto* rb = objRigidbody.Get();
    if (rb) {
        // Replaces whatever velocity was left, so the launch speed is exactly `power` for a
        // direction of unit length.
        rb->SetVelocity(dir * power);
        if (auto* point = shotPoint.Get()) rb->AddTorque(engine::Orientation3D::Of(point).Right() * -torque);
    }
    // From here IsThrown() lets the checkers treat a floor or wheel contact as the end of the
    // throw.
    if (auto* shot = o ? o->GetComponent<ShootedObject>() : nullptr) shot->Thrown();
    Keldrun::SoundManagerStruct::PlaySound(ThrowSound());
}

// Lets go without destroying: a thrown object flies on and is removed by its own rules.
void ThrowerBase::ForgetObject() {
    obj = nullptr;
    objRigidbody = nullptr;
}
