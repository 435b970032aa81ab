#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics3d/Physics3DTypes.h"

namespace engine {

// Queries and settings of the running engine's 3D world.
class Physics3D {
public:
    static constexpr LayerMask ALL_LAYERS = ~LayerMask(0);
    static constexpr LayerMask DEFAULT_RAYCAST_LAYERS = ~(LayerMask(1) << 2);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    static Vec3 Gravity();
    static void SetGravity(Vec3 g);
    static void SyncTransforms();
    // The nearest collider the ray meets, or an empty hit.
    static RaycastHit3D Raycast(const Ray3& ray, float distance = INFINITE_DISTANCE,
                                LayerMask layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<RaycastHit3D> RaycastAll(const Ray3& ray, float distance = INFINITE_DISTANCE,
                                                LayerMask layerMask = DEFAULT_RAYCAST_LAYERS);
};

}  // namespace engine
