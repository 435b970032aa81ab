/*
 * Passes room messages from the server on to scene events. Start subscribes to the tags of
 * TagsToListen, the difuser then calls OnMessage, and OnDestroy ends the subscription. A new
 * message kind needs both an entry in tags and a case in OnMessage.
 */
#include "online/lobby/RoomListener.h"

#include "foundation/notifications/NotificationManager.h"

namespace GameClient {

using namespace GameServer::Shared;

void RoomListener::Start() {
    if (auto* d = difuser.Get()) {
        d->AddListener(this);
        registered = true;
    }
}

void RoomListener::OnDestroy() {
    // The flag limits this to undoing what Start did: a difuser assigned after Start was never
    // given this listener.
    if (auto* d = difuser.Get(); d && registered) d->RemoveListener(this);
    registered = false;
}

void RoomListener::OnMessage(const realtime::NetMessage& message, NetworkingTags tag) {
    switch (tag) {
        case NetworkingTags::LobbyJoinCustomRoomDenied:
            NotificationManager::ShowNotification(NotificationTypes::LobbyCustomJoinRoomDenied);
            onDenied.Invoke();
            return;
        case NetworkingTags::LobbyRejectJoinCustomRoom:
            NotificationManager::ShowNotification(NotificationTypes::LobbyJoinRoomReject);
            // Both refusals raise the same event, so a handler cannot tell them apart; only the
            // toast differs.
            onDenied.Invoke();
            return;
        case NetworkingTags::OnEnterRoom:
            onEnterRoom.Invoke();
            return;
        case NetworkingTags::OnLeaveRoom:
            onLeaveRoom.Invoke();
            return;
        case NetworkingTags::OnPlayerEnterRoom: {
            PlayerSpawnData d;
            // A payload that cannot be read raises no event, so handlers never see a half-filled
            // struct.
            if (message.Read(d)) onPlayerEnterRoom.Invoke(d);
            return;
        }
        case NetworkingTags::OnPlayerLeaveRoom: {
            PlayerDespawnData d;
            if (message.Read(d)) onPlayerLeaveRoom.Invoke(d);
            return;
        }
        case NetworkingTags::PlayersTeamsColor: {
            PlayersTeamsColor d;
            if (message.Read(d)) playerColorAtRoom.Invoke(d);
            return;
        }
        default:
            return;
    }
}

}  // namespace GameClient
