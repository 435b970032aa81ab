/*
 * Gives one point per apple and per target. A collision passes the hit collider's parent to Score,
 * CheckCollision passes a target found by name, and Score checks the apple's flag and the
 * controller's flag before it pays out.
 */
#include "minigames/throwgames/AppleCollisonCheck.h"

#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/throwgames/MacaController.h"
#include "minigames/throwgames/ScoreMarker.h"

namespace {
bool* HitFlag(MacaController* c, const std::string& name) {
    if (name == AppleCollisonCheck::LEFT) return &c->alreadyHitLeft;
    if (name == AppleCollisonCheck::MIDDLE) return &c->alreadyHitMiddle;
    if (name == AppleCollisonCheck::RIGHT) return &c->alreadyHitRight;
    return nullptr;
}
}  // namespace

void AppleCollisonCheck::OnCollisionEnter(const engine::Collision3D& collision) {
    auto* hit = collision.gameObject;
    Score(hit ? hit->Parent() : nullptr);
}

void AppleCollisonCheck::CheckCollision(const std::string& holeName) {
    for (auto* go : engine::FindObjectsOfType<ScoreMarkerApple>())
        if (go->gameObject()->Name() == holeName) return Score(go->gameObject());
}

void AppleCollisonCheck::Score(engine::GameObject* target) {
    auto* controller = MacaController::Instance();
    if (!target || !controller || _acertou) return;
    bool* flag = HitFlag(controller, target->Name());
    // Unknown names and targets already hit leave _acertou false, so this apple can still score
    // elsewhere.
    if (!flag || *flag) return;
    // Flags go up first: SpawnAppleHUD reads them to choose the icons.
    _acertou = true;
    *flag = true;
    if (auto* marker = MarkerUnder<ScoreMarkerApple>(target)) marker->Maker();
    controller->IncreaseScore();
    Keldrun::SoundManagerStruct::PlaySound("MacaDrop");
    controller->SpawnAppleHUD();
    engine::Destroy(gameObject());
}
