/*
 * Takes the waiting screen from its start to the first round or back to the main menu. A bot match
 * counts down as soon as Initialize is called; an online one waits until CheckOnlineReady finds
 * two players. Both countdowns reveal the opponent on the way and end in StartFirstRound. The
 * flags make each of these steps happen once, however often the room events repeat.
 */
#include "match/lobby/MatchMakingManager.h"

#include "backend/Controller.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/scenes/SceneNames.h"
#include "match/avatars/MatchSides.h"
#include "match/lobby/LobbyUI.h"
#include "match/events/MatchMakingEvents.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
void Vibrate() {
    // An unset preference counts as on. The pause pop-up writes the same key with the same "True"
    // and "False" spelling.
    if (engine::Preferences::GetString("vibration", "True") == "True") engine::Handheld::Vibrate();
}
bool Connected() {
    auto* c = GameClient::ConnectionManager::Instance();
    return c && c->IsConnected();
}
}  // namespace

void MatchMakingManager::Start() {
    if (auto* b = cancelButton.Get()) b->onClick.AddAuthoredListener([self = engine::Ref<MatchMakingManager>(this)] {
        if (auto* m = self.Get()) m->BackToMainMenu();
    });
}

void MatchMakingManager::Initialize(MatchMakingStruct data) {
    if (_isInitialized) return;
    _isInitialized = true;
    // An online match only gets marked as initialized; its countdown comes from CheckOnlineReady.
    if (!data.isOffline) return;
    if (auto* b = cancelButton.Get()) b->gameObject()->SetActive(false);
    c_singlePlayer = StartCoroutine(BotCountdown());
}

void MatchMakingManager::CheckOnlineReady() {
    if (!Connected()) return;
    auto* roster = Multiplayer::MultiplayerManager::Instance();
    if (!roster || roster->GetWebPlayers().size() < 2) return;
    // Several room events follow each other once both are known: one countdown.
    if (onlineStarted || leaving) return;
    onlineStarted = true;
    Controller::Bus().Publish(MatchMakingEvents::PlayerAvatarLoaded(true));
    if (auto* b = cancelButton.Get()) b->gameObject()->SetActive(false);
    onCountdownStarted.Invoke();
    c_online = StartCoroutine(OnlineCountdown());
}

void MatchMakingManager::WaitingFriend() {
    if (auto* t = txtName.Get()) t->SetPlainText("Aguardando \nAmigo...");
}

void MatchMakingManager::BackToMainMenu() {
    if (leaving) return;
    // Set before disconnecting, so that the nested call returns at the top. It also keeps a late
    // room event from starting the countdown while the animations rewind.
    leaving = true;
    if (Connected()) GameClient::ConnectionManager::Instance()->BrutalDisconnectRoom(false);
    auto load = [] {
        engine::SceneManager::LoadSceneAsync(Keldrun::SceneNames::Of(Keldrun::SceneName::MainMenu), engine::LoadSceneMode::Single);
    };
    if (auto* ui = matchMakingUI.Get()) ui->RewindAnimations(load);
    else load();
}

void MatchMakingManager::ShowOpponent() {
    if (auto* r = randomAvatar.Get()) r->SetActive(false);
    if (auto* s = secondaryAvatar.Get()) s->SetActive(true);
    if (auto* t = txtName.Get()) t->SetPlainText("");
}

engine::Routine MatchMakingManager::BotCountdown() {
    Vibrate();
    Controller::Bus().Publish(MatchMakingEvents::PlayerAvatarLoaded(false));
    // The bot has its name and equipment now: the match state and both avatars follow them.
    SinglePlayerManager::Initialize();
    if (auto* ui = lobbyUI.Get()) ui->ShowBotMatch();
    else MatchSides::PrepareSinglePlayer();
    // The loop runs for n = 5 down to 0, six waits of one second. The opponent appears at n = 4,
    // one second in, and the round starts after six.
    int n = 5;
    do {
        if (n == 4) ShowOpponent();
        co_await engine::WaitForSeconds(1);
        --n;
    } while (n >= 0);
    StartFirstRound(Keldrun::SceneNames::Of(Keldrun::SceneName::SingleBolhas));
}

engine::Routine MatchMakingManager::OnlineCountdown() {
    co_await engine::WaitForSeconds(1);
    Vibrate();
    ShowOpponent();
    // Five more waits, n = 4 down to 0. With the second before the reveal that makes six, the same
    // timing as the bot countdown.
    int n = 4;
    do {
        co_await engine::WaitForSeconds(1);
        --n;
    } while (n >= 0);
    StartFirstRound(Keldrun::SceneNames::Of(Keldrun::SceneName::Minigame_Bolhas));
}

void MatchMakingManager::StartFirstRound(const char* scene) {
    // The name is copied into the callback because it may run only after the fade, long after this
    // call has returned.
    auto go = [name = std::string(scene)] {
        TransitionManager::RoundTransition("Rodada 1/4", "Prova das bolhas!", name, false);
    };
    if (auto* ui = matchMakingUI.Get()) ui->FadeOutAnim(go);
    else go();
}
