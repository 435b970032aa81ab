/*
 * Pushes a ball by the phone's tilt on physics steps until it is in a hole or the game ends, then
 * shrinks it away and raises onBallEnterHole.
 */
#include "minigames/mesa/Ball.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "minigames/mesa/MesaBuracoManager.h"

using engine::Vec2;

void Ball::Awake() {
    if (!rb) rb = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

Vec2 Ball::TiltForce(engine::Vec3 acceleration, float speed) {
    Vec2 t{acceleration.x, acceleration.y};
    const float length = std::sqrt(t.x * t.x + t.y * t.y);
    // Tilts up to length 1 keep their strength and longer ones keep just their direction. At speed
    // 10, (0.3, 0.4) gives (3, 4), while (3, 4) has length 5 and gives (6, 8).
    if (length > 1) t = length > 0.00001f ? t * (1 / length) : Vec2{};
    return t * speed;
}

void Ball::FixedUpdate() {
    auto* body = rb.Get();
    if (!body) return;
    auto* manager = MesaBuracoManager::Instance();
    if (manager && manager->isGameEnded) {
        // Repeated on each step after the end, so a later collision cannot set the ball rolling
        // again.
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        return;
    }
    if (isComplete) return;
    body->AddForce(TiltForce(engine::Input::Acceleration(), speed));
}

void Ball::Update() {
    if (!engine::SceneManager::IsLoaded(TABLE_SCENE)) engine::Destroy(gameObject());
}

void Ball::StopBall() {
    if (isComplete) return;
    // Set before the tween starts, so a second call returns early and the ball is reported once.
    isComplete = true;
    if (auto* body = rb.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    engine::Ref<Ball> self(this);
    engine::Tweens::Scale(gameObject(), 0.f, SHRINK_TIME).OnComplete([self] {
        auto* ball = self.Get();
        if (!ball) return;
        ball->gameObject()->SetActive(false);
        MesaBuracoManager::onBallEnterHole->Invoke();
    });
}
