#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes2D.h"

// Marks a thrown object. It is active once a player picked it up; landing on the floor or a
// wall, or dropping into a hole, removes it half a second later.
class ShootedObject : public engine::Component, public engine::ICollisionHandler2D, public engine::ITriggerHandler2D {
public:
    static constexpr double DESTROY_DELAY = 0.5;

    bool isActive = false;
    void ChangeActive() { isActive = true; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void DestroyLater();
    engine::Routine DestroyAfterDelay();
    bool leaving = false;
};
