#pragma once
#include <array>

#include "minigames/penalty/MinigameController.h"

// The shuttlecock game: any three shuttlecocks in any holes win, the same hole too.
class PetecaController : public MinigameController<PetecaController> {
public:
    std::array<engine::Ref<engine::GameObject>, 3> petecaScore;
    bool alreadyHitLeft = false;
    bool alreadyHitMiddle = false;
    bool alreadyHitRight = false;
    int numberOfPetecas = 100;

    void IncreaseScore();
    void UpdateScoreHUD();
    void DecreaseNumberOfObjects() { --numberOfPetecas; }
};
