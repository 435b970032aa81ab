/*
 * Scores the first hole the object drops into, and removes the object a while after it touches
 * wheel or floor. The two paths have separate one-shot flags, so a pending removal does not block
 * a score.
 */
#include "minigames/throwgames/HoleSceneChecker.h"

#include "engine/physics3d/Collider3D.h"
#include "minigames/penalty/ShootedObject.h"

void HoleSceneChecker::OnTriggerEnter(engine::Collider3D* other) {
    auto* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Holes") || _acertou) return;
    _acertou = true;
    ScoreHole(go->Parent());
}

void HoleSceneChecker::OnCollisionEnter(const engine::Collision3D& collision) {
    auto* go = collision.gameObject;
    // Without a ShootedObject the contact counts at once.
    auto* shot = GetComponent<ShootedObject>();
    // One rolling in to the launch point may touch the floor.
    if (!go || removing || (shot && !shot->IsThrown())) return;
    if (!go->CompareTag("Wheel") && !go->CompareTag("Floor")) return;
    removing = true;
    StartCoroutine(RemoveLater());
}

engine::Routine HoleSceneChecker::RemoveLater() {
    co_await engine::WaitForSeconds(REMOVE_DELAY);
    engine::Destroy(gameObject());
}
