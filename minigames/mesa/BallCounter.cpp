/*
 * Lights the next ball icon each time onBallEnterHole is raised while the component is enabled.
 */
#include "minigames/mesa/BallCounter.h"

#include "minigames/mesa/MesaBuracoManager.h"

void BallCounter::OnEnable() {
    MesaBuracoManager::onBallEnterHole->Add(engine::Event<>::Handler::Bind(this, &BallCounter::OnBallCounted));
}
void BallCounter::OnDisable() {
    MesaBuracoManager::onBallEnterHole->Remove(engine::Event<>::Handler::Bind(this, &BallCounter::OnBallCounted));
}

void BallCounter::OnBallCounted() {
    // Events beyond the last icon are ignored; an empty entry still uses up its turn.
    if (shown < 0 || shown >= int(counters.size())) return;
    if (auto* icon = counters[size_t(shown)].Get()) icon->SetActive(true);
    ++shown;
}
