#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/PlayerAvatar.h"
#include "engine/core/Delegate.h"
#include "engine/core/PersistentSingleton.h"
#include "online/WebPlayer.h"
#include "online/shared/Payloads.h"
#include "platform/realtime/RealtimeClient.h"

namespace GameClient {

// The game's one connection to the game server: connect, handshake (tags 0 and 1), the
// local player, and the three outcome events. IsConnected decides online or single-player
// everywhere.
class ConnectionManager : public engine::PersistentSingleton<ConnectionManager> {
public:
    static constexpr int TIMEOUT_TRY_CONNECTION = 5;
    static constexpr const char* DISCONNECT_REASON = "BOT";

    realtime::RealtimeClient* Client() const { return client.Get(); }
    const std::optional<Scripts::WebPlayer>& LocalWebPlayer() const { return localWebPlayer; }
    const ::PlayerAvatar* Avatar() const { return localWebPlayer ? &localWebPlayer->PlayerAvatar() : nullptr; }
    bool IsFriendGameplay() const { return _isFriendGameplay; }
    void SetIsFriendGameplay(bool v) { _isFriendGameplay = v; }
    bool IsSilentDisconnect() const { return _isSilentDisconect; }
    // The roster writes the colour the server assigned to this device's player.
    void SetLocalPlayerColor(TeamColor c) {
        if (localWebPlayer) localWebPlayer->SetPlayerColor(c);
    }

    bool IsConnected() const;
    // 0 with a warning before the transport has ever connected.
    uint16_t ConnectionID() const;
    std::string BackendID() const { return localWebPlayer ? localWebPlayer->BackendID() : std::string(); }

    // The ticket the backend's server request answered; sent right after the server's welcome.
    void Connect(const std::string& hostname, int tcpPort, int udpPort, const std::string& backendID,
                 const std::string& playerName, const ::PlayerAvatar& avatar, const std::string& ticket = "");
    void Disconnect();
    void BrutalDisconnectRoom(bool isSilentDisconnect = false);
    void DisconnectRoom();
    void ForceDisconnectRoom();
    void Close();

    engine::Event<const GameServer::Shared::FirstConnectionResponseData&, const std::string&> OnConnected;
    engine::Event<> OnFailedConnected;
    engine::Event<const std::string&> OnDisconnect;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ConnectionTimeout();
    void OnMessage(const realtime::NetMessage& message);
    void BindMessages();
    void UnbindMessages();
    void OnClientDisconnected();

    engine::Ref<realtime::RealtimeClient> client;
    std::optional<Scripts::WebPlayer> localWebPlayer;
    bool _isFriendGameplay = false;
    bool _isSilentDisconect = false;
    engine::Connection messageLink;
    engine::Connection disconnectLink;
};

}  // namespace GameClient
