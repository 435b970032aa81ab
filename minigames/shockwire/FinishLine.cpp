/*
 * Turns a trigger entry into an event online, or into ShockManager's win offline while that game
 * is not yet cleared.
 */
#include "minigames/shockwire/FinishLine.h"

#include "minigames/penalty/PenaltyResult.h"
#include "minigames/shockwire/ShockManager.h"

void FinishLine::OnTriggerEnter2D(engine::Collider2D*) {
    if (PenaltyResult::IsOnline()) {
        OnFinishLine.Invoke();
        return;
    }
    auto* manager = ShockManager::Instance();
    if (manager && !manager->m_cleared) manager->FinishGame(true);
}
