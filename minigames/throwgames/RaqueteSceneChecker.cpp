/*
 * Holds two sets of contact rules for racket balls. One scores through a hole's trigger and
 * destroys the ball at once; the other scores on a collision with a hole, but only after a wait.
 * Both report to the RaqueteController instance and leave the score alone when there is none.
 */
#include "minigames/throwgames/RaqueteSceneChecker.h"

#include "engine/physics3d/Collider3D.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/penalty/ShootedObject.h"
#include "minigames/throwgames/RaqueteController.h"
#include "minigames/throwgames/ScoreMarker.h"

void RaqueteSceneChecker::OnTriggerEnter(engine::Collider3D* other) {
    auto* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Holes") || _acertou) return;
    // A second hole trigger reported for the same ball finds this set and adds no point.
    _acertou = true;
    if (auto* marker = MarkerUnder<ScoreMarker>(go->Parent())) marker->Maker();
    if (auto* c = RaqueteController::Instance()) c->IncreaseScore();
    Keldrun::SoundManagerStruct::PlaySound("Bola_Acerto");
    engine::Destroy(gameObject());
}

void RaqueteSceneChecker::OnCollisionEnter(const engine::Collision3D& collision) {
    auto* go = collision.gameObject;
    auto* shot = GetComponent<ShootedObject>();
    // A ball that has a ShootedObject must have been thrown, so touching the floor while rolling
    // in removes nothing. A ball without one is treated as thrown.
    if (!go || removing || (shot && !shot->IsThrown())) return;
    if (!go->CompareTag("Wheel") && !go->CompareTag("Floor")) return;
    removing = true;
    StartCoroutine(RemoveLater());
}

engine::Routine RaqueteSceneChecker::RemoveLater() {
    co_await engine::WaitForSeconds(REMOVE_DELAY);
    engine::Destroy(gameObject());
}

void RaqueteBallController::OnCollisionEnter(const engine::Collision3D& collision) {
    auto* go = collision.gameObject;
    if (!go) return;
    // The first hole contact schedules the count; more contacts with holes add nothing.
    if (go->CompareTag("Holes") && !scoreScheduled) {
        scoreScheduled = true;
        StartCoroutine(ScoreBall());
    } else if ((go->CompareTag("Wheel") || go->CompareTag("Floor")) && !removeScheduled) {
        removeScheduled = true;
        StartCoroutine(DestroyBall());
    }
}

// The flag changes only after the wait, so Counted() stays false between the hole contact and the
// point.
engine::Routine RaqueteBallController::ScoreBall() {
    co_await engine::WaitForSeconds(DELAY);
    if (!counted) {
        counted = true;
        if (auto* c = RaqueteController::Instance()) {
            c->IncreaseScore();
            c->DecreaseNumberOfObjects();
        }
    }
    engine::Destroy(gameObject());
}

engine::Routine RaqueteBallController::DestroyBall() {
    co_await engine::WaitForSeconds(DELAY);
    if (auto* c = RaqueteController::Instance()) c->DecreaseNumberOfObjects();
    engine::Destroy(gameObject());
}
