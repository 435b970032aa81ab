#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "online/IMessageListener.h"
#include "online/IRoomRoster.h"
#include "online/MessageDifuser.h"
#include "online/WebPlayer.h"
#include "online/shared/Payloads.h"

// The match records of the two players; the roster only keeps them for the end screens.
class PlayerMatchInfo;

namespace Multiplayer {

// The client's view of the game-server room: the remote players (the local one is the
// connection's), their colours, the room name and the last match's two records. Sends the
// keep-alive and opens the opponent-left screen when the other player leaves mid-match.
class MultiplayerManager : public engine::PersistentSingleton<MultiplayerManager>,
                           public GameClient::IMessageListener,
                           public IRoomRoster {
public:
    static constexpr double KEEP_ALIVE_SECONDS = 120.0;
    // Opens the opponent-left scene; the app points it at the scene loader.
    static inline std::function<void()> openOpponentLeftScreen;

    engine::Ref<GameClient::MessageDifuser> messageDifuser;

    const std::vector<GameClient::NetworkingTags>& TagsToListen() const override { return tags; }
    void OnMessage(const realtime::NetMessage& message, GameClient::NetworkingTags tag) override;

    std::vector<GameClient::Scripts::WebPlayer> GetWebPlayers() const override;
    uint16_t LocalConnectionID() const override;
    const std::optional<GameClient::Scripts::WebPlayer>& localWebPlayer() const;

    // The remote player, else the local one when the id is ours, else none.
    const GameClient::Scripts::WebPlayer* GetWebPlayer(uint16_t connectionID) const;
    const GameClient::Scripts::WebPlayer* GetWebPlayer(const std::string& backendID) const;
    bool ContainWebPlayer(uint16_t connectionID) const;
    bool ContainWebPlayer(const std::string& backendID) const;
    void Add(const GameClient::Scripts::WebPlayer& player);
    void Remove(const GameClient::Scripts::WebPlayer& player);
    void DeletePlayer(uint16_t connectionID);
    void Clear() { remotePlayers.clear(); }
    void DeleteAll() { Clear(); }
    void AssignTeamColors(const std::vector<GameServer::Shared::PlayerTeamColor>& players);

    void AddPlayerMatchInfo(std::shared_ptr<const ::PlayerMatchInfo> local, std::shared_ptr<const ::PlayerMatchInfo> other);
    const std::shared_ptr<const ::PlayerMatchInfo>& GetLocalPlayerInfo() const { return localPlayer; }
    const std::shared_ptr<const ::PlayerMatchInfo>& GetOtherPlayerInfo() const { return otherPlayer; }
    void ClearPlayersInfo();
    void ClearAllInfo();
    const std::string& GetRoomName() const { return roomName; }
    void EndGame(bool ended) { endGame = ended; }
    bool IsGameEnded() const { return endGame; }
    void DisconnectScene();

    void Start() override;
    void OnDestroy() override;

private:
    GameClient::Scripts::WebPlayer* FindRemote(uint16_t connectionID);
    void SpawnPlayers(const std::vector<GameServer::Shared::PlayerSpawnData>& players);
    void SpawnPlayer(const GameServer::Shared::PlayerSpawnData& player);
    void OpponentLeft();
    void OnConnected(const GameServer::Shared::FirstConnectionResponseData&, const std::string&);
    void OnDisconnect(const std::string&);
    engine::Routine KeepAlive();

    std::vector<GameClient::NetworkingTags> tags{
        GameClient::NetworkingTags::OnPlayerEnterRoom,    GameClient::NetworkingTags::OnPlayerLeaveRoom,
        GameClient::NetworkingTags::OnGetPlayersResponse, GameClient::NetworkingTags::PlayersTeamsColor,
        GameClient::NetworkingTags::OnEnterRoom,          GameClient::NetworkingTags::OnLeaveRoom,
        GameClient::NetworkingTags::LobbyJoinRoomAccepted, GameClient::NetworkingTags::OnNonexistentRoom};
    // Remote players in the order they were added (a list stands in for both maps).
    std::vector<GameClient::Scripts::WebPlayer> remotePlayers;
    std::shared_ptr<const ::PlayerMatchInfo> localPlayer, otherPlayer;
    std::string roomName;
    bool endGame = false;
    engine::ConnectionList connectionLinks;
};

// Offset of the players' network ids; nothing reads it yet.
struct MultiplayerManagerConstants {
    static inline const int PLAYER_NETWORK_ID_OFFSET = 100;
};

}  // namespace Multiplayer
