#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/framework/BaseController.h"
#include "match/lobby/LobbyStruct.h"
#include "match/lobby/MatchMakingManager.h"

// Where every match starts: a random match waits 3 s and plays the bot; a friend match asks the
// game server for the friend's room and waits up to 30 s for the other player.
class LobbyManager : public Keldrun::BaseDataController<LobbyStruct> {
public:
    static constexpr const char* SCENE_NAME = "Lobby";
    static constexpr int FRIEND_WAIT_STEPS = 30;

    // The backend's answer to a server request.
    struct ServerAddress {
        struct Port {
            int Num = 0;
        };
        std::string IPV4Address;
        std::vector<Port> Ports;
        std::string Ticket;
    };

    engine::Ref<MatchMakingManager> matchMakingManager;

    void Initialize(LobbyStruct data) override;
    void JoinMatchOffline();
    void OfflineMatchmaking() { JoinMatchOffline(); }
    // Ends the friend wait (the countdown has started).
    void StopMatchMakingTimeout();
    // The lobby's own server request: a bot match on every failure.
    void ConnectToServer();

    bool IsFriend() const { return _isFriend; }
    bool IsWaitingForFriend() const { return c_friendWait.IsRunning(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void FriendRequest(const std::string& friendId, const std::string& roomName);
    void OnConnectionLost();
    engine::Routine FriendWait();
    engine::Routine OfflineAfter(double seconds);

    bool _isFriend = false;
    engine::Coroutine c_friendWait;
    engine::Connection disconnectLink, failedLink;
};
