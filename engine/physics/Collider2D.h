#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;

// Base of the 2D colliders. A collider attaches to the nearest Rigidbody2D on its object or
// an ancestor; without one it is static and follows its object's transform (position,
// z rotation and scale). Fields may be changed at any time: the world rebuilds the shape
// before the next step or query.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset{};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;

    // The nearest Rigidbody2D on the object or an ancestor, or null (a static collider).
    // While that body is not simulated, the collider is out of the world too.
    Rigidbody2D* AttachedRigidbody() const;
    // Physics layer of the collider's object.
    int Layer() const;
    // Whether a world point lies inside (always false for edges).
    bool OverlapPoint(Vec2 worldPoint) const;
    // World-space bounding box of the shape as the transform places it now.
    Rect Bounds() const;

    // Shape in the object's local frame, before scale; the world turns it into Box2D shapes.
    struct Shape {
        enum class Kind { Circle, Polygon, Chain } kind = Kind::Circle;
        Vec2 center{};
        float radius = 0;
        std::vector<Vec2> points;
        bool loop = false;
    };
    virtual void LocalShapes(std::vector<Shape>& out) const = 0;

protected:
    Collider2D();

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world = nullptr;
    b2Body* ownBody = nullptr;    // static body of a collider without a rigidbody
    b2Body* boundBody = nullptr;  // body that holds the fixtures
    std::vector<b2Fixture*> fixtures;
    std::vector<float> signature;  // geometry and material the fixtures were built from
    int boundLayer = 0;
    Vec2 ownPosition{};
    float ownRotation = 0;
    bool refusedShape = false;  // its place or size was out of range (logged once)
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void LocalShapes(std::vector<Shape>& out) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    void LocalShapes(std::vector<Shape>& out) const override;
};

// Any simple polygon; concave ones and ones with more than 8 points are split into triangles.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    void LocalShapes(std::vector<Shape>& out) const override;
};

// An open polyline (or a closed one with `loop`); bodies collide with it from both sides.
// Needs at least two points (three for a loop). Edges enclose nothing, so point tests miss.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    bool loop = false;
    void LocalShapes(std::vector<Shape>& out) const override;
};

}  // namespace engine
