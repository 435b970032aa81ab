/*
 * Readies a single-player match and asks for its first banner. The bot's name and look are drawn
 * before the two sides are prepared, and the transition comes last.
 */
#include "app/SinglePlayerStart.h"

#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "foundation/scenes/SceneNames.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/AvatarRandomizer.h"
#include "match/bots/BotControllerBase.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

void StartSinglePlayerMatch() {
    // The Controller survives scene loads, so a second match finds the first one's object and adds
    // no other.
    if (!Controller::Instance()) {
        auto* go = engine::GameObject::Create("Controller");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<Controller>();
    }
    BotControllerBase::GetRandomAvatarName();
    // The bot's look, once, and both sides' avatars.
    AvatarRandomizer::DrawBotAvatar();
    SinglePlayerManager::Initialize();
    MatchSides::PrepareSinglePlayer();
    TransitionManager::RoundTransition("Rodada 1/4", "Prova das bolhas!", Keldrun::SceneNames::Of(Keldrun::SceneName::SingleBolhas));
}
