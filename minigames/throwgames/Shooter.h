#pragma once
#include "engine/core/Delegate.h"
#include "minigames/throwgames/ThrowerBase.h"

// The thrower of the shuttlecock and racket games: it reports each local throw, can leave
// local input alone and can replay a throw received from the other player.
class Shooter : public ThrowerBase {
public:
    using ShotState = ThrowerBase::ShotState;
    // Direction and hold time (not power) of each local throw.
    engine::Event<engine::Vec3, float> Shooted;
    bool LocalPlayerWhoShoots = true;
    int _cont = 0;

    void ShootObject(float elapseTime) override;
    // A throw received from the other player; the caller sets DirectionAndPower first.
    void DetectingShot(float elapseTime, engine::Vec3 direction);
    void ShootObject(float elapseTime, engine::Vec3 direction);

protected:
    void DetectingShot() override;
    const char* ThrowSound() const override { return "Raquete_Impacto"; }
    void NameObject(engine::GameObject* go) override;
};
