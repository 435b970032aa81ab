/*
 * Drives a bubble by one scale tween that bursts it on completion, and passes taps to Touch with
 * the local side's colour.
 */
#include "minigames/bubbles/SinglePlayerBubbleBehaviour.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "match/state/SinglePlayerManager.h"

void SinglePlayerBubbleBehaviour::Start() {
    float time = engine::Random::Range(GROW_MIN, GROW_MAX);
    float scale = engine::Random::Range(SCALE_MIN, SCALE_MAX);
    Expand(time, scale);
}

void SinglePlayerBubbleBehaviour::Expand(float time, float scale) {
    engine::Ref<SinglePlayerBubbleBehaviour> self(this);
    expand = engine::Tweens::Scale(gameObject(), scale, time).OnComplete([self] {
        // The bubble may be gone or already dead from a touch by the time the tween completes.
        if (auto* b = self.Get())
            if (!b->IsDead()) b->Explode();
    });
}

void SinglePlayerBubbleBehaviour::OnTouch() {
    Touch(SinglePlayerManager::Info ? SinglePlayerManager::Info->localPlayerColor : TeamColor::Azul);
}
