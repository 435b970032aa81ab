/*
 * Adds a point, then shows the mark for the new score.
 */
#include "minigames/throwgames/PetecaController.h"

#include "minigames/throwgames/ScoreMarks.h"

void PetecaController::IncreaseScore() {
    score += 1;
    UpdateScoreHUD();
}
void PetecaController::UpdateScoreHUD() { ShowScoreMark(petecaScore, score, 3); }
