/*
 * Brings the player from the lobby into a match by one of two routes. A random match goes offline
 * after a short wait; a friend match sends a room request and runs a countdown that leads back to
 * the main menu unless it is stopped. `_isFriend` decides what a lost connection does, and
 * JoinMatchOffline is the shared fallback. ConnectToServer is a separate entry that requests a
 * server and falls back the same way.
 */
#include "match/lobby/LobbyManager.h"

#include "backend/CloudScripts.h"
#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "backend/avatar/AvatarManager.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "foundation/notifications/NotificationManager.h"
#include "online/ConnectionManager.h"
#include "online/MessageDifuser.h"

using GameClient::ConnectionManager;
using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
// A missing connection manager counts as not connected, so a true result also means the instance
// exists.
bool Connected() {
    auto* c = ConnectionManager::Instance();
    return c && c->IsConnected();
}
std::string MyName() {
    auto* c = Controller::Instance();
    return c && c->currentPlayer ? c->currentPlayer->Name() : std::string();
}
}  // namespace

void LobbyManager::Awake() {
    if (auto* c = ConnectionManager::Instance()) {
        // The handlers are stored in the connection manager, so they hold a Ref instead of a bare
        // `this`.
        auto self = engine::Ref<LobbyManager>(this);
        disconnectLink = c->OnDisconnect.Add([self](const std::string&) {
            if (auto* l = self.Get()) l->OnConnectionLost();
        });
        failedLink = c->OnFailedConnected.Add([self] {
            if (auto* l = self.Get()) l->OnConnectionLost();
        });
    }
}

void LobbyManager::OnDestroy() {
    disconnectLink.Disconnect();
    failedLink.Disconnect();
}

// A friend match has no bot substitute, so it returns to the menu; a random one carries on
// offline.
void LobbyManager::OnConnectionLost() {
    if (_isFriend) {
        if (auto* m = matchMakingManager.Get()) m->BackToMainMenu();
    } else {
        JoinMatchOffline();
    }
}

void LobbyManager::Initialize(LobbyStruct data) {
    auto* mm = matchMakingManager.Get();
    if (auto* avatars = AvatarManager::Ensure()) {
        avatars->SecondaryAvatarName("Procurando oponente.");
        avatars->ShowNames();
    }
    if (mm && mm->txtName) mm->txtName->SetPlainText("Procurando oponente.");
    if (!data.IsFriendRequest) {
        // Clears a flag that an earlier friend match may have set.
        if (auto* c = ConnectionManager::Instance()) c->SetIsFriendGameplay(false);
        StartCoroutine(OfflineAfter(3));
        return;
    }
    if (auto* avatars = AvatarManager::Ensure()) avatars->SecondaryAvatarName("Aguardando \nAmigo...");
    if (mm) mm->WaitingFriend();
    // Set before the request goes out, so a connection lost from here on leads to the menu and not
    // to a bot match.
    _isFriend = true;
    FriendRequest(data.IdFriend, data.RoomName);
    if (auto* c = ConnectionManager::Instance()) c->SetIsFriendGameplay(true);
}

engine::Routine LobbyManager::OfflineAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    JoinMatchOffline();
}

// An empty room name means this player invites: the friend's id and the own name are sent.
// Otherwise the player joins the named room and only that name is filled in.
void LobbyManager::FriendRequest(const std::string& friendId, const std::string& roomName) {
    GameServer::Shared::JoinRoomFriendRequest request;
    if (roomName.empty()) {
        engine::Log::Info("INVITING " + friendId + " TO PLAY");
        request.friendId = friendId;
        request.friendName = MyName();
    } else {
        engine::Log::Info("TRY ENTER IN ROOM: " + roomName);
        request.roomName = roomName;
    }
    // Not delivered while disconnected: the wait then runs out.
    GameClient::MessageDifuser::SendMessage(GameServer::Shared::NetworkingTags::LobbyJoinRoomFriendRequest, request);
    // The first value is false here and true in JoinMatchOffline, which is what separates the two
    // starts.
    if (auto* mm = matchMakingManager.Get()) mm->Initialize({false, 1, 2});
    c_friendWait = StartCoroutine(FriendWait());
}

// Waits FRIEND_WAIT_STEPS times one second, 30 s in all. Reaching the end means nobody stopped it,
// so the player is notified and sent back.
engine::Routine LobbyManager::FriendWait() {
    for (int i = 0; i < FRIEND_WAIT_STEPS; ++i) co_await engine::WaitForSeconds(1);
    NotificationManager::ShowNotification(NotificationTypes::LobbyJoinRoomReject);
    if (auto* mm = matchMakingManager.Get()) mm->BackToMainMenu();
}

void LobbyManager::StopMatchMakingTimeout() {
    // The check makes a call without a running wait, or a second call, do nothing.
    if (c_friendWait.IsRunning()) StopCoroutine(c_friendWait);
}

void LobbyManager::JoinMatchOffline() {
    if (Connected()) {
        engine::Log::Info("Offline match. Disconnecting.");
        // Leaves the room before the offline match is set up; Connected() has already ruled out a
        // null instance.
        ConnectionManager::Instance()->BrutalDisconnectRoom(false);
    }
    if (auto* mm = matchMakingManager.Get()) mm->Initialize({true, 1, 2});
}

// The answer arrives later, when the lobby may be gone, so both callbacks resolve a Ref first. A
// usable address goes to the connection manager; if connecting then fails, the handler added in
// Awake takes over.
void LobbyManager::ConnectToServer() {
    engine::Log::Info("Production build. Searching server.");
    auto self = engine::Ref<LobbyManager>(this);
    Norv::Backend::CloudScripts::RequestServer(
        "BrazilSouth",
        [self](const Norv::Backend::CloudFunctionResult& result) {
            auto* lobby = self.Get();
            if (!lobby) return;
            const auto& json = result.FunctionResult;
            if (!json.is_object()) {
                engine::Log::Error("Invalid server address: no answer.");
                return lobby->JoinMatchOffline();
            }
            const engine::JsonSource source{"server address"};
            ServerAddress address;
            // Missing fields fall back to empty values here and are judged together below.
            address.IPV4Address = engine::JsonRead<std::string>(json, "IPV4Address", std::string(), source);
            address.Ticket = engine::JsonRead<std::string>(json, "Ticket", std::string(), source);
            // Entries that are not objects are skipped and do not count: one object and one plain
            // number give a single port, and the address is rejected.
            if (auto* ports = engine::JsonFind(json, "Ports"); ports && ports->is_array())
                for (auto& p : *ports)
                    if (p.is_object()) address.Ports.push_back(ServerAddress::Port{engine::JsonRead<int>(p, "Num", 0, source)});
            // Two ports are required because Connect below takes both Ports[0] and Ports[1].
            if (address.IPV4Address.empty() || address.Ports.size() < 2) {
                engine::Log::Error("Invalid server address: " + address.IPV4Address);
                return lobby->JoinMatchOffline();
            }
            auto* c = ConnectionManager::Instance();
            if (!c) return lobby->JoinMatchOffline();
            auto* controller = Controller::Instance();
            // Without a loaded player the id and name are sent empty.
            c->Connect(address.IPV4Address, address.Ports[0].Num, address.Ports[1].Num,
                       controller && controller->currentPlayer ? controller->currentPlayer->ID : std::string(), MyName(),
                       PlayerBehaviour::GetPlayerEquips(), address.Ticket);
        },
        [self](const Norv::Backend::BackendError& error) {
            engine::Log::Error("Server request failed: " + error.ErrorMessage);
            if (auto* lobby = self.Get()) lobby->JoinMatchOffline();
        });
}
