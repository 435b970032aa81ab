#pragma once
#include <array>

#include "minigames/penalty/MinigameController.h"

// The apple game: three targets, each counting once; hitting all three wins.
class MacaController : public MinigameController<MacaController> {
public:
    std::array<engine::Ref<engine::GameObject>, 3> appleScore;
    std::array<engine::Ref<engine::GameObject>, 3> appleHUD;  // left, middle, right
    bool alreadyHitLeft = false;
    bool alreadyHitMiddle = false;
    bool alreadyHitRight = false;
    int numberOfApples = 100;

    void IncreaseScore();
    // Marks never go back: the mark of the current score is shown, the others stay as they are.
    void UpdateScoreHUD();
    void SpawnAppleHUD();
    void DecreaseNumberOfObjects() { --numberOfApples; }
};
