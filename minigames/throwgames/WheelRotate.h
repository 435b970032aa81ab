#pragma once
#include "engine/core/Engine.h"
#include "engine/physics3d/Orientation3D.h"

// The racket game's wheel: turns about its own z axis at 90° a second.
class WheelRotate : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 90;

protected:
    void Update() override {
        auto* go = gameObject();
        engine::Orientation3D::Set(go, engine::Orientation3D::Of(go) *
                                           engine::Quat::AngleAxis(DEGREES_PER_SECOND * engine::Time::DeltaTime(), {0, 0, 1}));
    }
};
