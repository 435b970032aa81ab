#include "minigames/penalty/ShootedObject.h"

#include "engine/physics/Collider2D.h"

void ShootedObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    auto* other = collision.gameObject;
    if (other && (other->CompareTag("Floor") || other->CompareTag("Wall"))) DestroyLater();
}

void ShootedObject::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject() && other->gameObject()->CompareTag("Holes")) DestroyLater();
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
