#pragma once
#include "minigames/throwgames/HoleSceneChecker.h"

// On each shuttlecock: the first hole it drops into scores one.
class PetecaSceneChecker : public HoleSceneChecker {
protected:
    void ScoreHole(engine::GameObject* hole) override;
};
