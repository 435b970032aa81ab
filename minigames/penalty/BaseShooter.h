#pragma once
#include "engine/core/Component.h"

// Base of the throw games' throwers, so a game controller can switch either one off.
class BaseShooter : public engine::Component {
protected:
    BaseShooter() = default;
};
