/*
 * Removes a thrown object once, after a short delay. Contacts from 2D and 3D physics meet in
 * Touched, and Update adds the time and distance limits; all of them end in DestroyLater, where
 * the leaving flag lets the first cause win.
 */
#include "minigames/penalty/ShootedObject.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics3d/Collider3D.h"

void ShootedObject::Thrown() {
    // A second call must not restart the flight clock.
    if (thrown) return;
    thrown = true;
    thrownAt = engine::Time::GetTime();
}

void ShootedObject::Touched(engine::GameObject* other, bool trigger) {
    if (!other) return;
    // Holes count only as triggers, floor and wall only as solid contacts.
    if (trigger ? other->CompareTag("Holes") : (other->CompareTag("Floor") || other->CompareTag("Wall"))) DestroyLater();
}

// The 2D objects (the table's balls) have no thrower: their rule holds at once.
void ShootedObject::OnCollisionEnter2D(const engine::Collision2D& collision) { Touched(collision.gameObject, false); }
void ShootedObject::OnTriggerEnter2D(engine::Collider2D* other) { Touched(other ? other->gameObject() : nullptr, true); }

void ShootedObject::OnCollisionEnter(const engine::Collision3D& collision) {
    if (thrown) Touched(collision.gameObject, false);
}
void ShootedObject::OnTriggerEnter(engine::Collider3D* other) {
    if (thrown) Touched(other ? other->gameObject() : nullptr, true);
}

void ShootedObject::Update() {
    if (!thrown || leaving) return;
    const engine::Vec3 p = gameObject()->Position();
    // Height has no upper limit: a high throw ends by falling back or at 6 s after thrownAt.
    const bool outside = p.x < -VOLUME_HALF_WIDTH || p.x > VOLUME_HALF_WIDTH || p.y < VOLUME_BOTTOM ||
                         p.z > VOLUME_FAR || p.z < VOLUME_NEAR;
    if (outside || engine::Time::GetTime() - thrownAt >= FLIGHT_TIME) DestroyLater();
}

void ShootedObject::DestroyLater() {
    // One removal, however many surfaces it touches on the way.
    if (leaving) return;
    leaving = true;
    StartCoroutine(DestroyAfterDelay());
}

engine::Routine ShootedObject::DestroyAfterDelay() {
    co_await engine::WaitForSeconds(DESTROY_DELAY);
    engine::Destroy(gameObject());
}
