#include "match/lobby/DisconnectController.h"

#include "backend/avatar/AvatarManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/scenes/FadeManager.h"
#include "online/ConnectionManager.h"

void DisconnectController::Start() {
    StartCoroutine(ReturnToMenu());
    if (auto* frame = avatarRectTransform.Get()) {
        frame->gameObject()->localScale = {0, 0, 1};
        // Real time: the screen may open while a banner had stopped the time scale.
        engine::Tweens::Scale(frame->gameObject(), 1.75f, 0.25f).SetUpdate(true);
    }
    auto* c = GameClient::ConnectionManager::Instance();
    if (c && c->IsConnected()) return;
    const auto& bluePlayer = AvatarManager::BluePlayer();
    if (auto* slot = avatar.Get()) slot->InitializeAvatar(bluePlayer.render, bluePlayer.nickname);
    if (auto* border = avatarBorder.Get()) border->color = blue;
}

engine::Routine DisconnectController::ReturnToMenu() {
    if (auto* c = GameClient::ConnectionManager::Instance(); c && c->IsConnected()) c->Disconnect();
    // Counted in real time: a banner or card may have left the time scale at 0.
    for (int i = 0; i < WAITS; ++i) co_await engine::WaitForSecondsRealtime(1);
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu, engine::LoadSceneMode::Single, {}, 0.5f,
                                    Keldrun::FadeImageMode::VornaOuQuelta);
}
