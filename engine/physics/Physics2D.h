/*
 * Offers the 2D physics settings and queries as static calls, so callers name no world object.
 * Queries share one filter: a layer mask, in which the bit of a collider's layer must be set, and
 * an optional object whose colliders are left out. The single forms give one result and the All
 * forms a list, for rays, swept shapes and standing overlaps. Casts report RaycastHit2D values,
 * which test false when empty, while overlaps report plain collider pointers.
 */
#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes2D.h"

namespace engine {

// Queries and settings of the running engine's 2D world. Angles are in degrees, distances
// in world units; `ignore` skips the colliders of that object and its children (the caster).
class Physics2D {
public:
    // Sets each of the 32 bits, so unlike the default mask it also takes in layer 2.
    static constexpr LayerMask ALL_LAYERS = ~LayerMask(0);
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Clears bit 2 alone, giving 0xFFFFFFFB. Colliders on layer 2 are found only when the caller
    // passes a mask of its own.
    static constexpr LayerMask DEFAULT_RAYCAST_LAYERS = ~(LayerMask(1) << IGNORE_RAYCAST_LAYER);
    // PhysicsWorld2D cuts casts at 100000 units, so the fraction of a hit on an infinite ray is
    // measured against that length: a hit at 50 units has fraction 0.0005.
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The range test comes before the shift, because shifting a 32-bit value by a negative count
    // or by 32 and more is undefined. Layer 3 gives 8; layer 32 gives 0, which matches no mask.
    static constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0; }
    static int GetLayer(const GameObject* go);
    // Adds the PhysicsLayer component when needed; layers outside 0..31 are refused.
    static void SetLayer(GameObject* go, int layer);

    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void SyncTransforms();

    // Nearest hit first; the All forms list every collider hit once, nearest first.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                LayerMask layerMask = DEFAULT_RAYCAST_LAYERS, const GameObject* ignore = nullptr);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                                LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                                const GameObject* ignore = nullptr);
    static RaycastHit2D BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                float distance = INFINITE_DISTANCE, LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                const GameObject* ignore = nullptr);
    // In PhysicsWorld2D the size is the full width and height, and the box keeps its angle for the
    // whole sweep.
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                                float distance = INFINITE_DISTANCE,
                                                LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                                const GameObject* ignore = nullptr);
    static RaycastHit2D CircleCast(Vec2 center, float radius, Vec2 direction, float distance = INFINITE_DISTANCE,
                                   LayerMask layerMask = DEFAULT_RAYCAST_LAYERS, const GameObject* ignore = nullptr);

    // Overlaps come in collider creation order; the single forms return the first or null.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                    const GameObject* ignore = nullptr);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                                    const GameObject* ignore = nullptr);
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                     const GameObject* ignore = nullptr);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                                     const GameObject* ignore = nullptr);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                  const GameObject* ignore = nullptr);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  LayerMask layerMask = DEFAULT_RAYCAST_LAYERS,
                                                  const GameObject* ignore = nullptr);
};

}  // namespace engine
