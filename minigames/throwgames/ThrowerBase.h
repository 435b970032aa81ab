#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/ui/Camera3D.h"
#include "minigames/penalty/BaseShooter.h"

// The throw games' flick: an object rolls up to the launch point, the player touches it and
// flicks; the shorter the hold, the harder the throw, toward the point under the finger, with a
// fixed spin. `Shooter` and `ShooterApple` differ only in their sound and network hooks.
class ThrowerBase : public BaseShooter {
public:
    enum class ShotState { Charging = 0, Ready = 1, DirectionAndPower = 2 };

    engine::Ref<engine::Camera3D> cameraForShooter;
    // Makes a thrown object (with a Rigidbody3D and a collider) under the given parent.
    std::function<engine::GameObject*(engine::GameObject* parent)> objPrefab;
    engine::Ref<engine::GameObject> shotPoint;
    float torque = 30;
    float targetZ = 12;
    float shotPowerMin = 3;
    float shotPowerMax = 12;
    float offsetY = 100;
    float shotTimeMin = 0.2f;
    float shotTimeMax = 0.55f;
    float offsetZShotPoint = 1;
    float powerToRoll = 2;
    float timeoutForShot = 5;
    double startTime = 0;
    engine::Vec3 direction{};
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Rigidbody3D> objRigidbody;
    engine::Vec2 touchPos{-1, 0};
    ShotState state = ShotState::Charging;

    float ShotPower() const { return shotPower; }
    // The throw's power for a hold of `t` seconds.
    float PowerFor(float t) const;
    // Where the launch point makes a new object: `offsetZShotPoint` behind it.
    engine::Vec3 SpawnPoint() const;
    // The local throw at the pointer, after a hold of `elapseTime`.
    virtual void ShootObject(float elapseTime);

protected:
    void Update() override;
    void FixedUpdate() override;
    virtual void DetectingShot();
    virtual const char* ThrowSound() const = 0;
    // Names a new object (the Shooter numbers them).
    virtual void NameObject(engine::GameObject*) {}
    // Velocity, spin and sound of a throw in `dir` (unit or zero) at `power`.
    void Launch(engine::Vec3 dir, float power);
    void ForgetObject();
    float shotPower = 0;

private:
    void ObjCharge();
    void CheckTrigger();
};
