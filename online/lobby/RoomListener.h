#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "online/IMessageListener.h"
#include "online/MessageDifuser.h"
#include "online/shared/Payloads.h"

namespace GameClient {

// Turns the room messages of the game server into events the scene binds, and shows a toast
// when a room request is refused.
class RoomListener : public engine::Component, public IMessageListener {
public:
    engine::Ref<MessageDifuser> difuser;  // may be empty: then nothing arrives

    engine::Event<> onEnterRoom;
    engine::Event<> onLeaveRoom;
    engine::Event<> onDenied;
    engine::Event<const GameServer::Shared::PlayerSpawnData&> onPlayerEnterRoom;
    engine::Event<const GameServer::Shared::PlayerDespawnData&> onPlayerLeaveRoom;
    engine::Event<const GameServer::Shared::PlayersTeamsColor&> playerColorAtRoom;

    const std::vector<NetworkingTags>& TagsToListen() const override { return tags; }
    void OnMessage(const realtime::NetMessage& message, NetworkingTags tag) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<NetworkingTags> tags = {NetworkingTags::OnLeaveRoom,        NetworkingTags::OnEnterRoom,
                                        NetworkingTags::OnPlayerEnterRoom,  NetworkingTags::OnPlayerLeaveRoom,
                                        NetworkingTags::PlayersTeamsColor,  NetworkingTags::LobbyJoinCustomRoomDenied,
                                        NetworkingTags::LobbyRejectJoinCustomRoom};
    bool registered = false;
};

}  // namespace GameClient
