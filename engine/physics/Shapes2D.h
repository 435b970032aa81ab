#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Plane geometry the physics layer needs besides Box2D. Internal to engine/physics.
namespace shapes2d {

Vec2 Rotate(Vec2 v, float degrees);
float Cross(Vec2 a, Vec2 b);
float Dot(Vec2 a, Vec2 b);
// Sum of the z rotations of the object and its ancestors, in degrees.
float WorldRotation(const GameObject* go);
// Twice the signed area (positive for counter-clockwise).
float SignedArea2(const std::vector<Vec2>& pts);
// Drops points closer than `weld` to the previous one (and the last when it meets the first in a loop).
std::vector<Vec2> Weld(const std::vector<Vec2>& pts, float weld, bool loop);
bool IsConvex(const std::vector<Vec2>& pts);
// Ear clipping of a simple polygon (either winding); degenerate ears are dropped.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> pts);

}  // namespace shapes2d
}  // namespace engine
