#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "backend/avatar/IFillSkeletonAnimation.h"

// The id table of the players' avatars: ids 0-5 name animations set in the scene, 6-10 the
// fixed pie and fake-floor scenes.
class FillCharacterAnimation : public engine::Component, public IFillSkeletonAnimation {
public:
    enum class CharacterAnimations : int32_t {
        Idle = 0,
        Wrong = 1,
        Right = 2,
        Yes = 3,
        No = 4,
        Pie = 5,
        TortaPerde = 6,
        TortaVence = 7,
        TortaIdle = 8,
        PisosAcertou = 9,
        PisosErrou = 10,
    };

    std::string idleAnimationName;
    std::string WrongAimationName;
    std::string RightAnimationName;
    std::string YesAnimationName;
    std::string NoAnimationName;
    std::string PieAnimationName;

    // Names the avatar rig uses for ids 0-5.
    void SetAvatarRigNames();
    std::map<int, std::string> GetAnimations() override;
};
