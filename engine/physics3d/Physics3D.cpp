/*
 * Forwards to the 3D world, fetched anew on each call; without one, setters do nothing, gravity
 * reads zero and queries come back empty.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/physics3d/PhysicsWorld3D.h"

namespace engine {

Vec3 Physics3D::Gravity() {
    auto* w = PhysicsWorld3D::Get();
    return w ? w->Gravity() : Vec3{};
}
void Physics3D::SetGravity(Vec3 g) {
    if (auto* w = PhysicsWorld3D::Get()) w->SetGravity(g);
}
void Physics3D::SyncTransforms() {
    if (auto* w = PhysicsWorld3D::Get()) w->SyncTransforms();
}
std::vector<RaycastHit3D> Physics3D::RaycastAll(const Ray3& ray, float distance, LayerMask layerMask) {
    auto* w = PhysicsWorld3D::Get();
    return w ? w->RaycastAll(ray, distance, layerMask) : std::vector<RaycastHit3D>{};
}
// Takes the first entry, so it relies on RaycastAll putting the nearest hit in front.
RaycastHit3D Physics3D::Raycast(const Ray3& ray, float distance, LayerMask layerMask) {
    auto hits = RaycastAll(ray, distance, layerMask);
    return hits.empty() ? RaycastHit3D{} : hits.front();
}

}  // namespace engine
