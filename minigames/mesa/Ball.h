#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

// A ball on the table: the phone's tilt pushes it every physics step until it drops into a
// hole or the game ends (then it stays still whatever the tilt).
class Ball : public engine::Component {
public:
    static constexpr float SHRINK_TIME = 1.5f;
    static constexpr const char* TABLE_SCENE = "Mesa";

    engine::Ref<engine::Rigidbody2D> rb;
    float speed = 10;
    bool isComplete = false;

    // The force of a tilt: x and y of the acceleration, no longer than 1, times `speed`.
    static engine::Vec2 TiltForce(engine::Vec3 acceleration, float speed);
    // Into a hole: still, shrinks away, then reports itself counted. Runs once per ball.
    void StopBall();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
};
