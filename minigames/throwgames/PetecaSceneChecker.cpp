/*
 * Scores a shuttlecock's first entry into a hole trigger and, on a separate path, removes it a few
 * seconds after a throw meets the wheel or the floor. Each path has its own flag, so a scored
 * shuttlecock stays in play until such a contact takes it away.
 */
#include "minigames/throwgames/PetecaSceneChecker.h"

#include "engine/physics3d/Collider3D.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/penalty/ShootedObject.h"
#include "minigames/throwgames/PetecaController.h"
#include "minigames/throwgames/ScoreMarker.h"

void PetecaSceneChecker::OnTriggerEnter(engine::Collider3D* other) {
    auto* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Holes") || _acertou) return;
    _acertou = true;
    ScoreHole(go->Parent());
}

// The trigger's parent carries both name and marker; without a parent the point still counts,
// logged as "?" and with no stars.
void PetecaSceneChecker::ScoreHole(engine::GameObject* hole) {
    engine::Log::Info("[Peteca] " + (hole ? hole->Name() : std::string("?")));
    if (auto* marker = MarkerUnder<ScoreMarkerPeteca>(hole)) marker->Maker();
    if (auto* c = PetecaController::Instance()) c->IncreaseScore();
    Keldrun::SoundManagerStruct::PlaySound("Bola_Acerto");
}

void PetecaSceneChecker::OnCollisionEnter(const engine::Collision3D& collision) {
    auto* go = collision.gameObject;
    auto* shot = GetComponent<ShootedObject>();
    // One rolling in to the launch point may touch the floor.
    if (!go || removing || (shot && !shot->IsThrown())) return;
    if (!go->CompareTag("Wheel") && !go->CompareTag("Floor")) return;
    // Set before the wait begins, so further bounces during it cannot start a second removal.
    removing = true;
    StartCoroutine(RemoveLater());
}

engine::Routine PetecaSceneChecker::RemoveLater() {
    co_await engine::WaitForSeconds(REMOVE_DELAY);
    engine::Destroy(gameObject());
}
