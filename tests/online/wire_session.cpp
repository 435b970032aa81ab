// A scripted session of the game's connection against the loopback game server: handshake,
// room (103, 120, 122, 202), keep-alive, leave. Prints every frame in hex with its fields,
// the connection's events and the roster.
#include <cstdio>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessEngine.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"
#include "tests/online/WireTestSupport.h"
#include "tests/support/LoopbackPeer.h"

using namespace GameServer::Shared;
using GameClient::ConnectionManager;
using Multiplayer::MultiplayerManager;
using realtime::NetMessage;
using WireColor = GameServer::Shared::TeamColor;

namespace {

// Long frames show their first 40 bytes and their size.
std::string Hex(const std::vector<uint8_t>& b) {
    std::string s;
    // Room for two hex digits, a space and the terminating zero.
    char buf[4];
    const size_t shown = b.size() > 40 ? 40 : b.size();
    for (size_t i = 0; i < shown; ++i) {
        const uint8_t x = b[i];
        std::snprintf(buf, sizeof buf, "%02x ", x);
        s += buf;
    }
    // The last space is dropped before the size is added, or the closing bracket would be cut
    // instead. pop_back() on an empty string is undefined, hence the check.
    if (!s.empty()) s.pop_back();
    if (shown < b.size()) s += " ... (" + std::to_string(b.size()) + " bytes)";
    return s;
}

// A colour outside the three named ones prints as its number, so an unexpected byte stays visible.
std::string Color(WireColor c) {
    return c == WireColor::Blue ? "Blue" : c == WireColor::Yellow ? "Yellow" : c == WireColor::None ? "None" : std::to_string(int(c));
}

// The fields of the payloads this session carries.
std::string Fields(uint16_t tag, const std::vector<uint8_t>& payload) {
    // The tag chooses the record to read. When a read fails, break leaves the switch and the text
    // becomes "malformed".
    const auto m = NetMessage::Received(tag, payload);
    switch (NetworkingTags(tag)) {
        case NetworkingTags::FirstConnectionRequest: {
            FirstConnectionRequestData r;
            if (!m.Read(r)) break;
            return "BackendID=\"" + r.BackendID + "\" Name=\"" + r.Name + "\" Hat=\"" + r.PlayerAvatar.Hat + "\"";
        }
        case NetworkingTags::FirstConnectionResponse: {
            FirstConnectionResponseData r;
            if (!m.Read(r)) break;
            return "ConnectionID=" + std::to_string(r.ConnectionID) + " Status=" + FirstConnectionStatusName(r.Status);
        }
        case NetworkingTags::LobbyJoinRoomAccepted: {
            JoinRoomResponse r;
            if (!m.Read(r)) break;
            return std::string("acepted=") + (r.acepted ? "true" : "false") + " roomSceneName=\"" + r.roomSceneName + "\"";
        }
        case NetworkingTags::LobbyLeaveRoomRequest: {
            LeaveRoomRequest r;
            if (!m.Read(r)) break;
            return "roomName=\"" + r.roomName + "\"";
        }
        case NetworkingTags::OnEnterRoom: {
            PlayerSpawnMessage r;
            if (!m.Read(r)) break;
            std::string s = "PlayersToSpawn=" + std::to_string(r.PlayersToSpawn.size());
            // Avatars and backend ids are left out to keep the line short; the count before the
            // brackets is the number of players actually read.
            for (const auto& p : r.PlayersToSpawn) s += " [" + std::to_string(p.ConnectionID) + " \"" + p.PlayerName + "\"]";
            return s;
        }
        case NetworkingTags::OnPlayerEnterRoom: {
            PlayerSpawnData p;
            if (!m.Read(p)) break;
            return "ConnectionID=" + std::to_string(p.ConnectionID) + " BackendID=\"" + p.BackendID + "\" PlayerName=\"" + p.PlayerName + "\"";
        }
        case NetworkingTags::PlayersTeamsColor: {
            PlayersTeamsColor r;
            if (!m.Read(r)) break;
            std::string s = "count=" + std::to_string(r.Players.size());
            for (const auto& p : r.Players) s += " [" + std::to_string(p.ConnectionID) + " " + Color(p.Color) + "]";
            return s;
        }
        // A tag without its own case is described by size alone, so it is not called malformed.
        default:
            return payload.empty() ? "no payload" : std::to_string(payload.size()) + " payload bytes";
    }
    return "malformed";
}

// Expects a full stream frame, four bytes of length and then the body. With fewer than four bytes,
// size() - 4 would wrap around to a huge length, so the caller must check first.
void PrintFrame(bool outgoing, const std::vector<uint8_t>& bytes) {
    realtime::Frame f;
    const std::span<const uint8_t> body(bytes.data() + 4, bytes.size() - 4);
    std::string what;
    // The fields of f are used only after parsing succeeded; a broken frame still has its hex
    // printed.
    if (realtime::ParseFrameBody(body, f) != realtime::WireFault::None) what = "bad frame";
    else if (f.kind == realtime::FrameKind::Control) {
        // Indexed by control code, with entry 0 standing in for codes of 6 and above. A new name
        // needs the bound below raised with it.
        static const char* names[] = {"?", "WELCOME", "UDP_READY", "BYE", "HELLO", "TICKET"};
        what = std::string("control ") + names[int(f.code) < 6 ? int(f.code) : 0];
        if (f.code == realtime::ControlCode::Welcome) what += " clientId=" + std::to_string(f.clientId);
        if (f.code == realtime::ControlCode::Ticket) what += " ticket=\"" + f.ticket + "\"";
    } else {
        what = "tag " + std::to_string(f.tag) + " " + TagName(f.tag) + ": " + Fields(f.tag, f.body);
    }
    // The width of 40 lines up short frames; longer hex pushes the text to the right instead of
    // being cut.
    std::printf("%s %-40s | %s\n", outgoing ? "C->S" : "S->C", Hex(bytes).c_str(), what.c_str());
}

void PrintRoster() {
    // Reads the client's own state, not the frames, so it shows what the messages have changed.
    // Colours here are the client's ::TeamColor, a separate enum from WireColor.
    auto* roster = MultiplayerManager::Instance();
    std::printf("roster: room \"%s\"", roster->GetRoomName().c_str());
    for (const auto& p : roster->GetWebPlayers())
        std::printf(" [%u %s \"%s\" %s]", p.ConnectionID(), p.BackendID().c_str(), p.PlayerName().c_str(),
                    p.PlayerColor() == ::TeamColor::Azul ? "Azul" : p.PlayerColor() == ::TeamColor::Amarelo ? "Amarelo" : "None");
    std::printf("\n");
}

}  // namespace

int main() {
    HeadlessEngine h;
    // The managers are created before Instance() is used below.
    CreateOnlineManagers();
    testsupport::LoopbackPeer peer;
    auto* manager = ConnectionManager::Instance();
    // Subscribed before Connect(), so the first handshake frame is printed too.
    manager->Client()->FrameTraffic.Add([](bool out, const std::vector<uint8_t>& bytes) {
        if (bytes.size() >= 4) PrintFrame(out, bytes);  // datagrams have no length prefix
    });
    manager->OnConnected.Add([](const FirstConnectionResponseData& r, const std::string& m) {
        std::printf("event OnConnected(%u, %s, \"%s\")\n", r.ConnectionID, FirstConnectionStatusName(r.Status), m.c_str());
    });
    manager->OnFailedConnected.Add([] { std::printf("event OnFailedConnected\n"); });
    manager->OnDisconnect.Add([](const std::string& reason) { std::printf("event OnDisconnect(\"%s\")\n", reason.c_str()); });
    // Steps the engine without advancing its time, which gives both ends of the connection turns
    // to exchange frames. It captures h by reference and must not outlive main.
    auto frames = [&](int n = 50) {
        for (int i = 0; i < n; ++i) h.Frame(0);
    };
    frames(2);

    ::PlayerAvatar avatar;
    // Set because the hat is the avatar field that Fields() prints from the first request.
    avatar.hat = "chapeu-azul";
    // The handshake gets its own batch of frames, so the room messages below are not sent before
    // it has had time to finish.
    manager->Connect("127.0.0.1", peer.TcpPort(), peer.UdpPort(), "backend-ana", "Ana", avatar, "ticket-123");
    frames();

    JoinRoomResponse joined;
    joined.acepted = true;
    joined.roomSceneName = "sala-42";
    // The four messages are queued in order before the engine runs again. Colours refer to players
    // by connection id: 7 is introduced by the room list and 9 by the player entering, so the
    // colours go last.
    peer.SendGame(NetworkingTags::LobbyJoinRoomAccepted, joined);
    PlayerSpawnMessage inRoom;
    inRoom.PlayersToSpawn = {wiretest::SpawnOf(7, "backend-ana", "Ana")};
    peer.SendGame(NetworkingTags::OnEnterRoom, inRoom);
    peer.SendGame(NetworkingTags::OnPlayerEnterRoom, wiretest::SpawnOf(9, "backend-bia", "Bia"));
    PlayersTeamsColor colors;
    colors.Players = {PlayerTeamColor(7, WireColor::Blue), PlayerTeamColor(9, WireColor::Yellow)};
    peer.SendGame(NetworkingTags::PlayersTeamsColor, colors);
    frames();
    PrintRoster();

    std::printf("-- 120 s later\n");
    // Time passes in quarter seconds instead of one jump, so timers can fire along the way. 480
    // steps make 120 s, and this extra one takes the total just beyond it.
    h.Frame(0.25);
    for (int i = 0; i < 480; ++i) h.Frame(0.25);
    // Traffic started by the last step can still arrive, with no further time added.
    frames();

    manager->DisconnectRoom();
    // Lets the leave request go out and be printed before the server's answer is queued.
    frames();
    // The answer has no payload, so just the tag is given.
    peer.SendGame(uint16_t(NetworkingTags::OnLeaveRoom));
    frames();
    PrintRoster();
    // Leaving a room and closing the connection are separate steps; this prints whether the
    // connection is still up after the first.
    std::printf("connected: %s\n", manager->IsConnected() ? "yes" : "no");
    return 0;
}
