#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/lobby/MatchMakingStruct.h"
#include "match/lobby/MatchMakingUI.h"

class LobbyUI;

// The waiting screen of the lobby: counts down to the first round banner once the lobby picks
// the bot or the room holds two players; cancel (or a failed friend match) goes back to the
// main menu.
class MatchMakingManager : public engine::Component {
public:
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<MatchMakingUI> matchMakingUI;
    engine::Ref<LobbyUI> lobbyUI;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::GameObject> randomAvatar;
    engine::Ref<engine::GameObject> secondaryAvatar;

    // The online countdown started: the lobby's friend wait is over.
    engine::Event<> onCountdownStarted;

    void Initialize(MatchMakingStruct data);
    void CheckOnlineReady();
    void WaitingFriend();
    // Runs once: its own disconnect comes back here through the lobby.
    void BackToMainMenu();

    bool IsCountingDown() const { return c_singlePlayer.IsRunning() || c_online.IsRunning(); }

    void Start() override;

private:
    engine::Routine BotCountdown();
    engine::Routine OnlineCountdown();
    void ShowOpponent();
    void StartFirstRound(const char* scene);

    engine::Coroutine c_singlePlayer, c_online;
    bool _isInitialized = false;
    bool onlineStarted = false;
    bool leaving = false;
};
