/*
 * Adds to the base thrower a report of local shots, a switch that ignores local input, and a
 * second route that launches along a given direction instead of aiming through the pointer.
 */
#include "minigames/throwgames/Shooter.h"

#include <string>

#include "engine/core/GameObject.h"

void Shooter::ShootObject(float elapseTime) {
    ThrowerBase::ShootObject(elapseTime);
    // The base returns before launching when either is unset, so only a real launch is reported.
    if (cameraForShooter && shotPoint) Shooted.Invoke(direction, elapseTime);
}

void Shooter::DetectingShot() {
    if (!LocalPlayerWhoShoots) return;
    ThrowerBase::DetectingShot();
}

void Shooter::DetectingShot(float elapseTime, engine::Vec3 dir) {
    if (obj) ShootObject(elapseTime, dir);
    state = ShotState::Charging;
    ForgetObject();
}

void Shooter::ShootObject(float elapseTime, engine::Vec3 dir) {
    const float power = PowerFor(elapseTime);
    shotPower = power;
    direction = dir;
    Launch(dir, power);
}

void Shooter::NameObject(engine::GameObject* go) {
    // Counted up before use: the first object named "Ball" becomes "Ball1".
    ++_cont;
    go->SetName(go->Name() + std::to_string(_cont));
}
