#include "minigames/mesa/Hole.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "minigames/mesa/Ball.h"
#include "minigames/mesa/MesaBuracoManager.h"

void Hole::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* ball = other ? other->GetComponent<Ball>() : nullptr;
    // A ball on its way to a hole's centre may cross another trigger: it is in already.
    if (!ball || ball->isComplete) return;
    auto* manager = MesaBuracoManager::Instance();
    if (!manager || manager->isGameEnded) return;
    manager->BallEnteredHole();
    Keldrun::SoundManagerStruct::PlaySound("Hole");
    if (auto* r = rings.Get()) r->SetTrigger("Show");
    ball->StopBall();
    engine::Tweens::Move(ball->gameObject(), gameObject()->Position(), PULL_TIME);
}
