#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes2D.h"

// The end of the wire (a 2D trigger). In single player the ring entering it wins the game;
// online it only reports, and the server decides.
class FinishLine : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Event<> OnFinishLine;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
