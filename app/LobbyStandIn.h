#pragma once
#include "engine/core/Engine.h"
#include "foundation/framework/BaseController.h"
#include "online/lobby/LobbyStruct.h"

// Sets up a single-player match and shows the "Rodada 1/4" banner.
void StartSinglePlayerMatch();

// The scene "Lobby" until matchmaking exists: a random match waits 3 s of real time and starts
// the bot match; a friend match waits for a game server that is not there (30 one-second steps
// of scaled time), says so with a toast and goes back to the main menu.
class LobbyStandIn : public Keldrun::BaseDataController<LobbyStruct> {
public:
    static constexpr const char* SCENE_NAME = "Lobby";
    static constexpr float RANDOM_MATCH_WAIT = 3;  // real time
    static constexpr int FRIEND_WAIT_STEPS = 30;   // one scaled second each

    void Initialize(LobbyStruct data) override;

private:
    bool started = false;
    engine::Routine RandomMatch();
    engine::Routine WaitForFriend();
};

void BuildLobbyStandIn();
