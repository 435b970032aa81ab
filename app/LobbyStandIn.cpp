/*
 * Stands in for matchmaking with a small waiting screen that leads either into a bot match or back
 * to the main menu. The builder creates the texts and the controller component, and Initialize
 * then receives the lobby record and picks one of two coroutines. The random route ends in
 * StartSinglePlayerMatch, which prepares the match state before it asks for the round banner.
 */
#include "app/LobbyStandIn.h"

#include "backend/Controller.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/ui/Palette.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/AvatarRandomizer.h"
#include "match/bots/BotControllerBase.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

// Can be called without the lobby, since it creates the main controller if none exists. The bot
// and both sides are prepared before the transition, so the round scene finds them ready.
void StartSinglePlayerMatch() {
    if (!Controller::Instance()) {
        auto* go = engine::GameObject::Create("Controller");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<Controller>();
    }
    BotControllerBase::GetRandomAvatarName();
    // Until the matchmaking screen does it: the bot's look, once, and both sides' avatars.
    AvatarRandomizer::DrawBotAvatar();
    SinglePlayerManager::Initialize();
    MatchSides::PrepareSinglePlayer();
    TransitionManager::RoundTransition("Rodada 1/4", "Prova das bolhas!", Keldrun::SceneNames::Of(Keldrun::SceneName::SingleBolhas));
}

void LobbyStandIn::Initialize(LobbyStruct data) {
    // The data base may hand the record again when the scene is shown twice; one road per load.
    if (started) return;
    // Set before either coroutine starts, so a repeated call returns early and cannot start a
    // second match or a second trip to the menu.
    started = true;
    auto* label = gameObject()->FindDeep("Status");
    // A missing label only costs the message; the wait and what follows it still run.
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!data.IsFriendRequest) {
        if (text) text->SetPlainText("Procurando \nOponente...");
        StartCoroutine(RandomMatch());
        return;
    }
    if (text) text->SetPlainText("Aguardando \nAmigo...");
    StartCoroutine(WaitForFriend());
}

engine::Routine LobbyStandIn::RandomMatch() {
    // Real time keeps this wait going even when the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime(RANDOM_MATCH_WAIT);
    StartSinglePlayerMatch();
}

engine::Routine LobbyStandIn::WaitForFriend() {
    // Scaled steps follow the time scale: at half speed the thirty steps last about 60 real
    // seconds, and at 0 they do not advance.
    for (int i = 0; i < FRIEND_WAIT_STEPS; ++i) co_await engine::WaitForSeconds(1);
    engine::Log::Info("[Lobby] no game server answered the friend's room");
    NotificationManager::ShowNotification(NotificationTypes::LobbyJoinRoomReject);
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu);
}

void BuildLobbyStandIn() {
    auto* canvas = engine::CreateCanvas(LobbyStandIn::SCENE_NAME, 0);
    auto* root = canvas->gameObject();
    auto* bg = engine::CreateImage(root, "Background", Keldrun::Palette::BACKGROUND);
    engine::RectTransform::Of(bg->gameObject())->Stretch();
    auto* vs = engine::CreateText(root, "Versus", "", 120, Keldrun::Palette::AMARELO, {900, 200});
    vs->SetPlainText("VS");
    vs->bold = true;
    engine::RectTransform::Of(vs->gameObject())->SetAnchoredPosition({0, 300});
    // Initialize finds this object by the name "Status", so the two must be renamed together. The
    // text stays empty until the record arrives.
    auto* status = engine::CreateText(root, "Status", "", 64, Keldrun::Palette::TEXT, {900, 260});
    engine::RectTransform::Of(status->gameObject())->SetAnchoredPosition({0, -100});
    root->AddComponent<LobbyStandIn>();
}
