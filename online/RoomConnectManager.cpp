/*
 * Sends room requests and turns the answers into events. RoomConnectManager listens from Start to
 * OnDestroy; its requests go out through a static call and do not use its messageDifuser
 * reference, but the answers reach it only through that reference.
 */
#include "online/RoomConnectManager.h"

#include "engine/core/Log.h"

namespace GameClient {

using namespace GameServer::Shared;

bool RoomConnectManager::SendJoinRoomRequest(const std::string&, bool) {
    return MessageDifuser::SendMessage(NetworkingTags::LobbyJoinRoomRequest);
}

bool RoomConnectManager::SendLeaveRoomRequest(const std::string& roomName) {
    return MessageDifuser::SendMessage(NetworkingTags::LobbyLeaveRoomRequest, LeaveRoomRequest(roomName));
}

void RoomConnectManager::OnMessage(const realtime::NetMessage& message, NetworkingTags tag) {
    engine::Log::Info("RECEBENDO MENSAGEM COM A TAG : " + TagName(tag));
    if (tag == NetworkingTags::OnLeaveRoom) {
        engine::Log::Info("EVENTO ON LEAVE ROOM");
        OnLeaveRoomResponse.Invoke();
    } else if (tag == NetworkingTags::LobbyJoinRoomAccepted) {
        JoinRoomResponse r;
        // The acepted flag is handed on untested, so a handler has to look at it before it treats
        // the join as granted.
        if (message.Read(r)) OnJoinRoomResponse.Invoke(r);
    }
}

void RoomConnectManager::Start() {
    if (auto* d = messageDifuser.Get()) d->AddListener(this);
}

void RoomConnectManager::OnDestroy() {
    if (auto* d = messageDifuser.Get()) d->RemoveListener(this);
}

// Sends the configured tags in list order without a payload; a tag listed twice is sent twice.
void RoomIslandDataRequest::RequestData() {
    // Copied: a send may run game code that edits the list.
    const auto tags = tagsToRequest;
    for (NetworkingTags tag : tags) MessageDifuser::SendMessage(tag, realtime::DeliveryMode::Reliable);
}

}  // namespace GameClient
