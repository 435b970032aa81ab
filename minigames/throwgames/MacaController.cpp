/*
 * Counts points and shows the mark for each new score, plus an icon for each target hit.
 */
#include "minigames/throwgames/MacaController.h"

#include "minigames/throwgames/ScoreMarks.h"

void MacaController::IncreaseScore() {
    score += 1;
    UpdateScoreHUD();
}
void MacaController::UpdateScoreHUD() { ShowScoreMark(appleScore, score, 3); }
void MacaController::SpawnAppleHUD() {
    // Same order as appleHUD: left, middle, right.
    const bool hit[3] = {alreadyHitLeft, alreadyHitMiddle, alreadyHitRight};
    for (size_t i = 0; i < 3; ++i)
        if (hit[i])
            if (auto* icon = appleHUD[i].Get()) icon->SetActive(true);
}
