#pragma once
#include "engine/core/Engine.h"
#include "engine/physics3d/Physics3DTypes.h"

// On each racket ball: the first hole it enters scores one and the ball goes at once.
// Thrown onto the wheel or the floor, it goes 3 s later.
class RaqueteSceneChecker : public engine::Component, public engine::ITriggerHandler3D, public engine::ICollisionHandler3D {
public:
    static constexpr double REMOVE_DELAY = 3;
    bool _acertou = false;

    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnCollisionEnter(const engine::Collision3D& collision) override;

private:
    engine::Routine RemoveLater();
    bool removing = false;
};

// For balls that reach a hole by collision rather than through its trigger: a hole contact
// counts 3 s later and the ball goes then; a wheel or floor contact just removes it 3 s later.
// A ball counts once, however many hole contacts it makes.
class RaqueteBallController : public engine::Component, public engine::ICollisionHandler3D {
public:
    static constexpr double DELAY = 3;
    void OnCollisionEnter(const engine::Collision3D& collision) override;
    bool Counted() const { return counted; }

private:
    engine::Routine ScoreBall();
    engine::Routine DestroyBall();
    bool counted = false;
    bool scoreScheduled = false;
    bool removeScheduled = false;
};
