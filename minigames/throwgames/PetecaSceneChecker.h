#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics3d/Physics3DTypes.h"

// On each shuttlecock: the first hole it drops into scores one (the hole is named by the
// trigger's parent). Thrown onto the wheel or the floor, it goes 3 s later.
class PetecaSceneChecker : public engine::Component, public engine::ITriggerHandler3D, public engine::ICollisionHandler3D {
public:
    static constexpr double REMOVE_DELAY = 3;
    bool _acertou = false;

    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnCollisionEnter(const engine::Collision3D& collision) override;

private:
    void ScoreHole(engine::GameObject* hole);
    engine::Routine RemoveLater();
    bool removing = false;
};
