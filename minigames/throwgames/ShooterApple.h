#pragma once
#include "minigames/throwgames/ThrowerBase.h"

// The apple game's thrower: the same flick, with the apple's throw sound.
class ShooterApple : public ThrowerBase {
public:
    using ShotState = ThrowerBase::ShotState;

protected:
    const char* ThrowSound() const override { return "MacaColeta"; }
};
