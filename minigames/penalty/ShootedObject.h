#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/physics3d/Physics3DTypes.h"

// Marks a thrown object. It is active once a player picked it up. Once thrown, landing on the
// floor or a wall, or dropping into a hole, removes it half a second later; so does the end of
// its flight time or leaving the play volume, so misses do not pile up. Before the throw (while
// it rolls in and waits) it may touch anything.
class ShootedObject : public engine::Component,
                      public engine::ICollisionHandler2D,
                      public engine::ITriggerHandler2D,
                      public engine::ICollisionHandler3D,
                      public engine::ITriggerHandler3D {
public:
    static constexpr double DESTROY_DELAY = 0.5;
    static constexpr double FLIGHT_TIME = 6;
    // Half sizes of the play volume around the world's origin.
    static constexpr float VOLUME_HALF_WIDTH = 30, VOLUME_BOTTOM = -10, VOLUME_FAR = 60, VOLUME_NEAR = -20;

    bool isActive = false;
    void ChangeActive() { isActive = true; }
    // Called by the thrower as the object leaves it.
    void Thrown();
    bool IsThrown() const { return thrown; }
    bool IsLeaving() const { return leaving; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter(const engine::Collision3D& collision) override;
    void OnTriggerEnter(engine::Collider3D* other) override;

protected:
    void Update() override;

private:
    void Touched(engine::GameObject* other, bool trigger);
    void DestroyLater();
    engine::Routine DestroyAfterDelay();
    bool leaving = false;
    bool thrown = false;
    double thrownAt = 0;
};
