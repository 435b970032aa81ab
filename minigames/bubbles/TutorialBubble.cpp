/*
 * Counts down in unscaled time, showing truncated seconds, and unloads its scene once 0.5 s or
 * less is left.
 */
#include "minigames/bubbles/TutorialBubble.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

void TutorialBubble::Update() {
    if (closing) return;
    timer -= engine::Time::UnscaledDeltaTime();
    if (timer < 0) timer = 0;
    if (auto* t = timerTMP.Get()) t->SetPlainText(std::to_string(int(timer)));
    if (timer <= 0.5f) {
        closing = true;
        engine::SceneManager::UnloadSceneAsync(SCENE_NAME);
    }
}
