#pragma once
#include "engine/core/Engine.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/ui/Camera3D.h"

// Draws its object as a plain 3D shape through the throw games' camera.
class ThrowView : public engine::Component, public engine::IWorldDrawable3D {
public:
    enum class Shape { Sphere, Box, Disc };
    Shape shape = Shape::Box;
    engine::Color color = engine::Color::White();
    engine::Vec3 size{1, 1, 1};      // box size; x is the radius of a sphere or a disc
    engine::Vec3 normal{0, 1, 0};    // a disc's facing
    engine::Vec3 offset{};           // from the object's position
    float depthBias = 0;             // added to the distance that orders the drawing
    int layer = 0;

    void DrawWorld3D(engine::Painter& p, const engine::Camera3D& cam) override {
        const engine::Vec3 at = gameObject()->Position() + offset;
        switch (shape) {
            case Shape::Sphere: cam.FillSphere(p, at, size.x, color); break;
            case Shape::Box: cam.FillBox(p, at, engine::Orientation3D::Of(gameObject()), size, color); break;
            case Shape::Disc: cam.FillDisc(p, at, normal, size.x, color); break;
        }
    }
    engine::Vec3 DrawCentre() const override {
        const engine::Vec3 at = gameObject()->Position() + offset;
        return at + engine::Vec3{0, 0, depthBias};
    }
    int DrawLayer() const override { return layer; }
};
