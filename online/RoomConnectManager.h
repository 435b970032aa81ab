#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "online/IMessageListener.h"
#include "online/MessageDifuser.h"
#include "online/shared/Payloads.h"

namespace GameClient {

// Scene component that asks to join or leave a room and raises events for the answers.
class RoomConnectManager : public engine::Component, public IMessageListener {
public:
    engine::Event<const GameServer::Shared::JoinRoomResponse&> OnJoinRoomResponse;
    engine::Event<> OnLeaveRoomResponse;
    engine::Ref<MessageDifuser> messageDifuser;

    // The arguments are not put on the wire.
    bool SendJoinRoomRequest(const std::string& roomName, bool fisrtJoinRoom);
    bool SendLeaveRoomRequest(const std::string& roomName);

    const std::vector<NetworkingTags>& TagsToListen() const override { return tagsToListen; }
    void OnMessage(const realtime::NetMessage& message, NetworkingTags tag) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<NetworkingTags> tagsToListen{NetworkingTags::LobbyJoinRoomDenied, NetworkingTags::LobbyJoinRoomAccepted,
                                             NetworkingTags::OnLeaveRoom};
};

// Sends a scene-configured list of empty requests, on start when asked.
class RoomIslandDataRequest : public engine::Component {
public:
    engine::Ref<MessageDifuser> messageDifuser;
    bool callOnStart = false;
    std::vector<NetworkingTags> tagsToRequest;

    void RequestData();
    void Start() override {
        if (callOnStart) RequestData();
    }
};

}  // namespace GameClient
