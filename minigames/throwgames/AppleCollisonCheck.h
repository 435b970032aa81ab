#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics3d/Physics3DTypes.h"

// On each apple: a hit on a target not hit before scores once, and the apple goes at once.
// The targets are the parents of the hit colliders: "Point" (left), "Point (1)" (middle),
// "Point (2)" (right). An apple that first hits something else may still score.
class AppleCollisonCheck : public engine::Component, public engine::ICollisionHandler3D {
public:
    static constexpr const char* LEFT = "Point";
    static constexpr const char* MIDDLE = "Point (1)";
    static constexpr const char* RIGHT = "Point (2)";

    bool multiplayer = false;  // online play has its own controller; single player here
    bool _acertou = false;

    void OnCollisionEnter(const engine::Collision3D& collision) override;
    // Scores the named target directly.
    void CheckCollision(const std::string& holeName);

private:
    void Score(engine::GameObject* target);
};
