#include "minigames/throwgames/PetecaSceneChecker.h"

#include <string>

#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/throwgames/PetecaController.h"
#include "minigames/throwgames/ScoreMarker.h"

void PetecaSceneChecker::ScoreHole(engine::GameObject* hole) {
    engine::Log::Info("[Peteca] " + (hole ? hole->Name() : std::string("?")));
    if (auto* marker = MarkerUnder<ScoreMarkerPeteca>(hole)) marker->Maker();
    if (auto* c = PetecaController::Instance()) c->IncreaseScore();
    Keldrun::SoundManagerStruct::PlaySound("Bola_Acerto");
}
