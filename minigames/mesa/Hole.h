#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/ui/Animator.h"

// A hole in the table (a 2D trigger): a ball not yet in a hole that enters it drops in.
class Hole : public engine::Component, public engine::ITriggerHandler2D {
public:
    static constexpr float PULL_TIME = 0.1f;
    engine::Ref<engine::Animator> rings;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
