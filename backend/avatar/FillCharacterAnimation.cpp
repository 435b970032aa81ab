/*
 * Supplies the id-to-name table that CharacterAnimation takes once, when it starts. Ids 0 to 5
 * read the name fields at the moment of the call, so SetAvatarRigNames or the scene's values must
 * come first; changing a field later does not alter a table already taken.
 */
#include "backend/avatar/FillCharacterAnimation.h"

void FillCharacterAnimation::SetAvatarRigNames() {
    idleAnimationName = "Idle";
    WrongAimationName = "Wrong";
    RightAnimationName = "Right";
    YesAnimationName = "Yes";
    NoAnimationName = "No";
    PieAnimationName = "Pie";
}

std::map<int, std::string> FillCharacterAnimation::GetAnimations() {
    using A = CharacterAnimations;
    return {
        {int(A::Idle), idleAnimationName},         {int(A::Wrong), WrongAimationName},
        {int(A::Right), RightAnimationName},       {int(A::Yes), YesAnimationName},
        {int(A::No), NoAnimationName},             {int(A::Pie), PieAnimationName},
        {int(A::TortaPerde), "Cena_Torta_PERDE"},  {int(A::TortaVence), "Cena_Torta_VENCE"},
        {int(A::TortaIdle), "Torta_Idle"},         {int(A::PisosAcertou), "Pisos_Acertou"},
        {int(A::PisosErrou), "Pisos_errou"},
    };
}
