/*
 * Opens the transport to the game server, sends the first request over it and reports the outcome
 * through three events. Connect starts a timeout and a background attempt; its completion stores
 * the local player, subscribes to messages and asks for admission, and OnMessage turns the answer
 * into OnConnected. OnConnected carries refusals as well as acceptance, so its listeners have to
 * look at the status. The ways out differ in whether they send a leave request, close the
 * transport or clear the roster.
 */
#include "online/ConnectionManager.h"

#include <asio/ip/address.hpp>

#include "engine/core/Log.h"
#include "online/MultiplayerManager.h"
#include "online/shared/NetworkingTags.h"

namespace GameClient {

using namespace GameServer::Shared;
using engine::Log;

void ConnectionManager::Awake() {
    if (!ClaimInstance()) return;
    auto* c = gameObject()->AddComponent<realtime::RealtimeClient>();
    if (!c) {
        Log::Error("ConnectionManager: could not add the real-time client");
        engine::Destroy(gameObject());
        return;
    }
    client = c;
    c->connectOnCreate = false;
    disconnectLink = c->Disconnected.Add(engine::Delegate<void()>::Bind(this, &ConnectionManager::OnClientDisconnected));
}

// Both links call into this object, so they are cut before it goes; stopping the coroutines ends a
// timeout still waiting.
void ConnectionManager::OnDestroy() {
    UnbindMessages();
    disconnectLink.Disconnect();
    StopAllCoroutines();
}

// Tells the state of the transport only: it is already true while the first request is still
// waiting for its answer.
bool ConnectionManager::IsConnected() const {
    auto* c = client.Get();
    return c && c->State() == realtime::ConnectionState::Connected;
}

// The id is the one stored when the transport last connected. Nothing here resets the local
// player, so after a disconnect this still returns the last id.
uint16_t ConnectionManager::ConnectionID() const {
    if (!localWebPlayer) {
        Log::Warning("ConnectionManager: ConnectionID asked before any connection");
        return 0;
    }
    return localWebPlayer->ConnectionID();
}

void ConnectionManager::Connect(const std::string& hostname, int tcpPort, int udpPort, const std::string& backendID,
                                const std::string& playerName, const ::PlayerAvatar& avatar, const std::string& ticket) {
    auto* c = client.Get();
    if (!c) return OnFailedConnected.Invoke();
    // Both busy cases answer through OnConnected with id 0 and status Denied, and leave the
    // running connection or attempt and its timeout untouched.
    if (c->State() == realtime::ConnectionState::Connected)
        return OnConnected.Invoke(FirstConnectionResponseData(0, FirstConnectionStatus::Denied), "Already connected");
    if (c->State() == realtime::ConnectionState::Connecting)
        return OnConnected.Invoke(FirstConnectionResponseData(0, FirstConnectionStatus::Denied), "Already connecting");
    // IP literals only: no name lookup.
    asio::error_code ec;
    // The overload with an error code reports a bad address in ec instead of throwing.
    asio::ip::make_address(hostname, ec);
    // The range check must come before the casts to uint16_t below, which would wrap: 70000 would
    // turn into port 4464.
    if (ec || tcpPort < 1 || tcpPort > 65535 || udpPort < 1 || udpPort > 65535) {
        Log::Error("Unable to connect to server: invalid address " + hostname);
        return OnFailedConnected.Invoke();
    }
    // The clock covers the transport and the handshake together, so a server that accepts the link
    // but never answers the request is also given up after 5 seconds.
    StartCoroutine(ConnectionTimeout());
    c->SetTicket(ticket);
    // The attempt may finish after this object is destroyed, so the callback holds a weak
    // reference and checks it. It captures copies of the player's data, since the caller's
    // references need not live that long.
    engine::Ref<ConnectionManager> self(this);
    c->ConnectInBackground(hostname, uint16_t(tcpPort), uint16_t(udpPort),
                           [self, backendID, playerName, avatar](const std::optional<std::string>& error) {
                               auto* m = self.Get();
                               if (!m) return;
                               auto* cl = m->client.Get();
                               // The client's state decides success; the error is used only for
                               // the log text.
                               if (cl && cl->State() == realtime::ConnectionState::Connected) {
                                   m->localWebPlayer.emplace(cl->ID(), backendID, playerName, avatar);
                                   // Subscribing comes before the request is sent, so that the
                                   // answer cannot arrive with nobody listening.
                                   m->BindMessages();
                                   const FirstConnectionRequestData request(backendID, playerName,
                                                                            PlayerAvatarConverter::FromClient(avatar));
                                   cl->SendMessage(realtime::NetMessage(uint16_t(NetworkingTags::FirstConnectionRequest), request),
                                                   realtime::DeliveryMode::Reliable);
                                   return;
                               }
                               Log::Error(error ? "Unable to connect to server: " + *error : "Unable to connect to server.");
                               m->OnFailedConnected.Invoke();
                           });
}

engine::Routine ConnectionManager::ConnectionTimeout() {
    co_await engine::WaitForSecondsRealtime(TIMEOUT_TRY_CONNECTION);
    // Also cuts short an attempt still connecting: its completion then raises nothing.
    UnbindMessages();
    if (auto* c = client.Get()) c->Disconnect();
    OnDisconnect.Invoke(DISCONNECT_REASON);
}

void ConnectionManager::BindMessages() {
    // One binding at a time, whatever ended the last connection.
    UnbindMessages();
    if (auto* c = client.Get())
        messageLink = c->MessageReceived.Add(engine::Delegate<void(const realtime::NetMessage&)>::Bind(this, &ConnectionManager::OnMessage));
}

// BindMessages calls this first each time, so it also runs on a link that was never made.
void ConnectionManager::UnbindMessages() { messageLink.Disconnect(); }

// Handles just the admission answer and the end of the room. Other tags are normal here:
// MessageDifuser subscribes to the same client event and passes them to its listeners.
void ConnectionManager::OnMessage(const realtime::NetMessage& message) {
    switch (static_cast<NetworkingTags>(message.Tag())) {
        case NetworkingTags::FirstConnectionResponse: {
            FirstConnectionResponseData response;
            if (!message.Read(response)) {
                Log::Warning("ConnectionManager: malformed message " + TagName(message.Tag()) + " dropped");
                return;
            }
            if (response.Status == FirstConnectionStatus::Accepted) {
                // The timeout must end before listeners are told, or it would drop the accepted
                // connection when its 5 seconds are up.
                StopAllCoroutines();
                OnConnected.Invoke(response, FirstConnectionStatusName(response.Status));
            } else {
                UnbindMessages();
                if (auto* c = client.Get()) c->Disconnect();
                OnConnected.Invoke(response, "Connection denied");
            }
            return;
        }
        case NetworkingTags::OnLeaveRoom:
            Disconnect();
            return;
        default:
            return;
    }
}

void ConnectionManager::OnClientDisconnected() {
    UnbindMessages();
    OnDisconnect.Invoke(DISCONNECT_REASON);
}

void ConnectionManager::Disconnect() {
    UnbindMessages();
    // Connecting too: an attempt left running would complete later and turn a bot match online.
    if (auto* c = client.Get(); c && c->State() != realtime::ConnectionState::Disconnected) c->Disconnect();
    // Raised even if the client was missing or already disconnected, so listeners have to cope
    // with it when no connection existed.
    OnDisconnect.Invoke(DISCONNECT_REASON);
}

// Leaves without a leave request to the server. The flag is set before Disconnect so that
// OnDisconnect listeners already see it, and it keeps its value until the next call; the roster
// reads it to decide whether a leaving player opens the opponent-left screen.
void ConnectionManager::BrutalDisconnectRoom(bool isSilentDisconnect) {
    _isSilentDisconect = isSilentDisconnect;
    Disconnect();
    if (auto* roster = Multiplayer::MultiplayerManager::Instance()) roster->ClearAllInfo();
}

// Sends the leave request and nothing more: the connection and the roster stay as they are.
// Without a stored local player, or if the roster does not list it, nothing is sent.
void ConnectionManager::DisconnectRoom() {
    auto* roster = Multiplayer::MultiplayerManager::Instance();
    auto* c = client.Get();
    if (!roster || !c || !localWebPlayer) return;
    for (const auto& p : roster->GetWebPlayers()) {
        if (p.ConnectionID() != localWebPlayer->ConnectionID()) continue;
        c->SendMessage(realtime::NetMessage(uint16_t(NetworkingTags::LobbyLeaveRoomRequest), LeaveRoomRequest(roster->GetRoomName())),
                       realtime::DeliveryMode::Reliable);
        return;
    }
}

// The request has to go out first, because Disconnect closes the transport that carries it.
void ConnectionManager::ForceDisconnectRoom() {
    DisconnectRoom();
    Disconnect();
    if (auto* roster = Multiplayer::MultiplayerManager::Instance()) roster->ClearAllInfo();
}

// Unlike Disconnect, this raises no OnDisconnect of its own.
void ConnectionManager::Close() {
    UnbindMessages();
    if (auto* c = client.Get()) c->Close();
}

}  // namespace GameClient
