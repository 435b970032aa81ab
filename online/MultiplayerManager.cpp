/*
 * Keeps the list of remote players in step with the room messages and answers lookups over that
 * list plus the local player, which stays in ConnectionManager. Messages arrive through
 * MessageDifuser, and OnMessage turns them into additions, removals, colours or a full clear.
 * Connection events start and stop the keep-alive coroutines. Lookups by connection id compare the
 * local side with the client's current id.
 */
#include "online/MultiplayerManager.h"

#include "engine/core/Log.h"
#include "online/ConnectionManager.h"

namespace Multiplayer {

using namespace GameServer::Shared;
using GameClient::ConnectionManager;
using GameClient::Scripts::WebPlayer;
using engine::Log;

namespace {
// Gives localWebPlayer a lasting empty value to refer to when there is no ConnectionManager; a
// temporary would dangle.
const std::optional<WebPlayer>& NoPlayer() {
    static const std::optional<WebPlayer> none;
    return none;
}
}  // namespace

void MultiplayerManager::Start() {
    if (auto* d = messageDifuser.Get()) d->AddListener(this);
    if (auto* c = ConnectionManager::Instance()) {
        connectionLinks.Add(c->OnConnected.Add(
            engine::Delegate<void(const FirstConnectionResponseData&, const std::string&)>::Bind(this, &MultiplayerManager::OnConnected)));
        connectionLinks.Add(c->OnDisconnect.Add(engine::Delegate<void(const std::string&)>::Bind(this, &MultiplayerManager::OnDisconnect)));
    }
}

// Undoes both registrations made in Start, so neither messages nor connection events reach a
// destroyed roster.
void MultiplayerManager::OnDestroy() {
    if (auto* d = messageDifuser.Get()) d->RemoveListener(this);
    connectionLinks.DisconnectAll();
}

void MultiplayerManager::OnConnected(const FirstConnectionResponseData&, const std::string&) {
    // Every outcome starts one more keep-alive; a disconnect stops them all.
    StartCoroutine(KeepAlive());
}

void MultiplayerManager::OnDisconnect(const std::string&) { StopAllCoroutines(); }

// The first ping goes out at once and the next ones every 120 seconds. Without a connection the
// ping is skipped but the loop keeps running until OnDisconnect stops it.
engine::Routine MultiplayerManager::KeepAlive() {
    for (;;) {
        auto* c = ConnectionManager::Instance();
        if (c && c->IsConnected()) GameClient::MessageDifuser::SendMessage(NetworkingTags::PingPlayer);
        co_await engine::WaitForSecondsRealtime(KEEP_ALIVE_SECONDS);
    }
}

const std::optional<WebPlayer>& MultiplayerManager::localWebPlayer() const {
    auto* c = ConnectionManager::Instance();
    return c ? c->LocalWebPlayer() : NoPlayer();
}

// Returns copies, so changing them does not change the roster. The local player comes first and is
// absent until the transport has connected once.
std::vector<WebPlayer> MultiplayerManager::GetWebPlayers() const {
    std::vector<WebPlayer> out;
    out.reserve(2);
    if (const auto& local = localWebPlayer()) out.push_back(*local);
    for (const auto& p : remotePlayers) out.push_back(p);
    return out;
}

uint16_t MultiplayerManager::LocalConnectionID() const {
    auto* c = ConnectionManager::Instance();
    return c ? c->ConnectionID() : 0;
}

// The pointer leads into the vector and holds only until a player is added or removed.
WebPlayer* MultiplayerManager::FindRemote(uint16_t connectionID) {
    for (auto& p : remotePlayers)
        if (p.ConnectionID() == connectionID) return &p;
    return nullptr;
}

// The result points into the roster or the connection's stored player, so use it at once and do
// not keep it across roster changes or a new connection.
const WebPlayer* MultiplayerManager::GetWebPlayer(uint16_t connectionID) const {
    for (const auto& p : remotePlayers)
        if (p.ConnectionID() == connectionID) return &p;
    auto* c = ConnectionManager::Instance();
    const auto& local = localWebPlayer();
    if (local && c && c->Client() && c->Client()->ID() == connectionID) return &*local;
    return nullptr;
}

const WebPlayer* MultiplayerManager::GetWebPlayer(const std::string& backendID) const {
    for (const auto& p : remotePlayers)
        if (p.BackendID() == backendID) return &p;
    auto* c = ConnectionManager::Instance();
    const auto& local = localWebPlayer();
    if (local && c && c->BackendID() == backendID) return &*local;
    return nullptr;
}

// Our own id counts as contained even if no local player is stored yet, a case where GetWebPlayer
// returns null.
bool MultiplayerManager::ContainWebPlayer(uint16_t connectionID) const {
    auto* c = ConnectionManager::Instance();
    if (c && c->Client() && c->Client()->ID() == connectionID) return true;
    for (const auto& p : remotePlayers)
        if (p.ConnectionID() == connectionID) return true;
    return false;
}

bool MultiplayerManager::ContainWebPlayer(const std::string& backendID) const {
    auto* c = ConnectionManager::Instance();
    if (c && c->BackendID() == backendID) return true;
    for (const auto& p : remotePlayers)
        if (p.BackendID() == backendID) return true;
    return false;
}

// The backend id is the identity here. If a player is listed with connection 7 and comes again
// with connection 9, the entry with 7 stays and the new one is ignored.
void MultiplayerManager::Add(const WebPlayer& player) {
    for (const auto& p : remotePlayers) {
        if (p.BackendID() == player.BackendID()) {
            Log::Info("MultiplayerManager : Add: Already contain player");
            return;
        }
    }
    remotePlayers.push_back(player);
}

void MultiplayerManager::Remove(const WebPlayer& player) {
    for (size_t i = 0; i < remotePlayers.size(); ++i) {
        if (remotePlayers[i].BackendID() == player.BackendID()) {
            remotePlayers.erase(remotePlayers.begin() + long(i));
            return;
        }
    }
    Log::Info("MultiplayerManager : Remove: Don't contain player");
}

void MultiplayerManager::DeletePlayer(uint16_t connectionID) {
    // Passes a copy, because Remove takes a reference and erases from the very vector p points
    // into. An unknown id does nothing.
    if (auto* p = FindRemote(connectionID)) Remove(WebPlayer(*p));
}

void MultiplayerManager::AssignTeamColors(const std::vector<PlayerTeamColor>& players) {
    auto* c = ConnectionManager::Instance();
    for (const auto& entry : players) {
        // None leaves the player's present colour as it is rather than clearing it.
        if (entry.Color == GameServer::Shared::TeamColor::None) continue;
        // Same numbers on both sides; an unknown colour is kept as sent.
        const auto color = static_cast<::TeamColor>(static_cast<uint8_t>(entry.Color));
        if (auto* remote = FindRemote(entry.ConnectionID)) {
            // Remote players are changed in place; the local one belongs to the connection and is
            // changed through it. An id that matches neither is ignored.
            remote->SetPlayerColor(color);
        } else if (c && c->LocalWebPlayer() && c->Client() && c->Client()->ID() == entry.ConnectionID) {
            c->SetLocalPlayerColor(color);
        }
    }
}

// Shares ownership of both records and replaces the previous pair; they last until
// ClearPlayersInfo or the next call.
void MultiplayerManager::AddPlayerMatchInfo(std::shared_ptr<const ::PlayerMatchInfo> local,
                                            std::shared_ptr<const ::PlayerMatchInfo> other) {
    localPlayer = std::move(local);
    otherPlayer = std::move(other);
}

void MultiplayerManager::ClearPlayersInfo() {
    localPlayer.reset();
    otherPlayer.reset();
}

// Drops the remote players and the match records. The room name and the endGame flag keep their
// values.
void MultiplayerManager::ClearAllInfo() {
    Clear();
    ClearPlayersInfo();
}

// Does nothing while the app has not set the hook.
void MultiplayerManager::DisconnectScene() {
    if (openOpponentLeftScreen) openOpponentLeftScreen();
}

// Once EndGame(true) was called, a player leaving is expected and opens no screen; the flag stays
// until EndGame(false).
void MultiplayerManager::OpponentLeft() {
    if (!endGame) DisconnectScene();
}

void MultiplayerManager::SpawnPlayers(const std::vector<PlayerSpawnData>& players) {
    if (players.empty()) return Log::Info("MultiplayerManager : SpawnPlayers : Empty queue");
    auto* c = ConnectionManager::Instance();
    if (!c) return Log::Info("MultiplayerManager : SpawnPlayers : ConnectionManager null");
    if (!c->IsConnected()) return Log::Info("MultiplayerManager : SpawnPlayers : Not connected");
    // Two different messages deliver player lists, so entries may already be known, and the list
    // may include ourselves. With own id 3 and a list of 3, 5, 5, only the first 5 is added.
    for (const auto& p : players)
        if (p.ConnectionID != c->ConnectionID() && !ContainWebPlayer(p.ConnectionID))
            Add(WebPlayer(p.ConnectionID, p.BackendID, p.PlayerName, p.PlayerAvatar));
}

// The single-player counterpart of SpawnPlayers: same filter for our own id and known ids, but it
// neither logs nor checks that the connection is up.
void MultiplayerManager::SpawnPlayer(const PlayerSpawnData& p) {
    auto* c = ConnectionManager::Instance();
    if (!c || p.ConnectionID == c->ConnectionID() || ContainWebPlayer(p.ConnectionID)) return;
    Add(WebPlayer(p.ConnectionID, p.BackendID, p.PlayerName, p.PlayerAvatar));
}

// Each payload is read into a local and applied only if the read succeeds, so a malformed message
// leaves the roster unchanged. A new case here also needs its tag in the tags list, or
// MessageDifuser will not deliver it.
void MultiplayerManager::OnMessage(const realtime::NetMessage& message, GameClient::NetworkingTags tag) {
    Log::Info("MultiplayerManager : " + TagName(tag));
    switch (tag) {
        case NetworkingTags::LobbyJoinRoomAccepted: {
            JoinRoomResponse r;
            if (message.Read(r)) roomName = r.roomSceneName;
            return;
        }
        case NetworkingTags::OnEnterRoom:
        case NetworkingTags::OnGetPlayersResponse: {
            PlayerSpawnMessage m;
            if (message.Read(m)) SpawnPlayers(m.PlayersToSpawn);
            return;
        }
        case NetworkingTags::OnLeaveRoom:
            // ConnectionManager handles the same tag by disconnecting; this side only empties the
            // roster.
            ClearAllInfo();
            return;
        case NetworkingTags::OnPlayerEnterRoom: {
            PlayerSpawnData p;
            if (message.Read(p)) SpawnPlayer(p);
            return;
        }
        case NetworkingTags::OnPlayerLeaveRoom: {
            PlayerDespawnData d;
            if (!message.Read(d)) return;
            // The player is removed before the screen may open, so code run by the hook no longer
            // finds them in the roster. The screen does not depend on the id having been listed.
            DeletePlayer(d.ConnectionID);
            auto* c = ConnectionManager::Instance();
            // A missing ConnectionManager counts as not silent.
            if (!(c && c->IsSilentDisconnect())) OpponentLeft();
            return;
        }
        case NetworkingTags::OnNonexistentRoom:
            // Disconnect raises OnDisconnect, which stops this object's keep-alive coroutines.
            // Unlike a leaving player, this case does not look at the silent flag; only endGame
            // can hold the screen back.
            if (auto* c = ConnectionManager::Instance()) c->Disconnect();
            ClearAllInfo();
            OpponentLeft();
            return;
        case NetworkingTags::PlayersTeamsColor: {
            PlayersTeamsColor colors;
            if (message.Read(colors)) AssignTeamColors(colors.Players);
            return;
        }
        default:
            return;
    }
}

}  // namespace Multiplayer
