/*
 * Supplies short builders for the objects that physics tests place in a 2D scene. The ball and box
 * builders share one naming and placing step; a ball then gets a body and a circle, a box a
 * collider alone. They hand back raw pointers, so a test can go on changing position, size or
 * layer after building.
 */
#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// Builds small physics scenes on the manual clock (fixed step 0.02 s).
class PhysicsTest : public EngineTest {
protected:
    static engine::GameObject* At(const std::string& name, engine::Vec2 p) {
        auto* go = engine::GameObject::Create(name);
        go->localPosition = {p.x, p.y, 0};
        return go;
    }
    static engine::GameObject* Ball(const std::string& name, engine::Vec2 p, float radius = 0.5f,
                                    engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* go = At(name, p);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
        go->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return go;
    }
    // A static box (no rigidbody).
    static engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 p, engine::Vec2 size,
                                      bool trigger = false) {
        // Callers get the collider, not its object, and reach the object through gameObject().
        auto* c = At(name, p)->AddComponent<engine::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    static engine::Rigidbody2D* Body(engine::GameObject* go) { return go->GetComponent<engine::Rigidbody2D>(); }
    static engine::Vec2 Pos(engine::GameObject* go) { return go->Position().xy(); }
};

}  // namespace testsupport
