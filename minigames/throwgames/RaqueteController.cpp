#include "minigames/throwgames/RaqueteController.h"

#include "minigames/throwgames/ScoreMarks.h"

void RaqueteController::IncreaseScore() {
    score += 1;
    UpdateScoreHUD();
}
// A mark past the scene's target score stays hidden: with the default 3 the game ends at 3.
void RaqueteController::UpdateScoreHUD() { ShowScoreMark(ballsScore, score, maxScore < 5 ? maxScore : 5); }
