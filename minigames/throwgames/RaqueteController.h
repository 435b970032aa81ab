#pragma once
#include <array>

#include "minigames/penalty/MinigameController.h"

// The racket game: balls into the holes past the wheel. Up to five marks; those beyond the
// scene's `maxScore` never show.
class RaqueteController : public MinigameController<RaqueteController> {
public:
    std::array<engine::Ref<engine::GameObject>, 5> ballsScore;
    int numberOfBalls = 100;

    void IncreaseScore();
    void UpdateScoreHUD();
    void DecreaseNumberOfObjects() { --numberOfBalls; }
};
