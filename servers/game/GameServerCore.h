#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/shared/NetworkingTags.h"
#include "online/shared/Payloads.h"
#include "platform/realtime/wire/Framing.h"
#include "platform/realtime/wire/NetMessage.h"
#include "servers/game/Room.h"
#include "servers/game/ServerLink.h"

namespace GameServer {

struct ServerOptions {
    std::string ticketKey;  // shared with the backend; no ticket passes without one
    size_t maxPlayers = 1000;
    double handshakeSeconds = 10;
    double idleSeconds = 300;
    size_t maxUnsentBytes = 1024 * 1024;
    // Wall-clock seconds for the tickets' expiry; the system clock when empty.
    std::function<int64_t()> unixNow;
};

// The game server's logic on bytes: handshake and ticket, rooms, the pregame, the relay of
// remote calls, time-outs. One thread; the transport feeds it and the clock is given, so tests
// run it in-process on a manual clock.
class GameServerCore {
public:
    // Makes room names; the default draws 128 random bits from the system.
    using NameSource = std::function<std::string()>;

    GameServerCore(ServerOptions options, IServerLink& link, ServerClock clock, ServerLog log);

    // A new TCP connection from an IP address: its id, 0 when no id is free (the transport
    // closes it). Welcome then sends it WELCOME, once the transport can carry its bytes.
    uint16_t Open(const std::string& address);
    void Welcome(uint16_t client);
    void Receive(uint16_t client, std::span<const uint8_t> bytes);
    void ReceiveDatagram(const std::string& address, uint16_t port, std::span<const uint8_t> datagram);
    // The transport lost the connection.
    void Closed(uint16_t client);
    // Closes the clients past their time-outs or over the output limit.
    void Tick();
    // Shutting down: every client gets 121 (when in the game) and BYE, and is closed.
    void KickAll();

    void SetNameSource(NameSource source) { names = std::move(source); }

    size_t Clients() const { return clients.size(); }
    size_t Players() const { return players; }
    size_t RoomCount() const { return rooms.size(); }
    const Room* FindRoom(const std::string& name) const;

private:
    struct Client {
        uint16_t id = 0;
        std::string address;
        realtime::Deframer deframer;
        double openedAt = 0, lastFrameAt = 0;
        bool ticketSeen = false;
        std::optional<std::string> ticketPlayer;  // the id a valid ticket names
        bool answered = false, accepted = false;
        uint64_t acceptedSeq = 0;
        std::string backendId, name;
        Shared::WebPlayerAvatar avatar;
        std::string room;
        bool udpBound = false;
        std::string udpAddress;
        uint16_t udpPort = 0;
        bool dropping = false;
    };

    void HandleFrame(Client& c, realtime::Frame& f);
    void HandleControl(Client& c, const realtime::Frame& f);
    void Handshake(Client& c, const realtime::NetMessage& m);
    void HandleGame(Client& c, const realtime::NetMessage& m);
    void FriendRequest(Client& c, const Shared::JoinRoomFriendRequest& r);
    void Decline(Client& c, const Shared::JoinRoomFriendRequest& r);
    void Ready(Client& c);
    void Relay(Client& c, const realtime::NetMessage& m);
    void LeaveRoom(Client& c);
    void CloseRoom(const std::string& name);

    Shared::PlayerSpawnData SpawnOf(const Client& c) const;
    Client* Find(uint16_t id);
    void Send(uint16_t id, Shared::NetworkingTags tag, const realtime::IWirePayload& payload);
    void Send(uint16_t id, Shared::NetworkingTags tag);
    void SendBytes(uint16_t id, std::vector<uint8_t> bytes);
    // Closing is deferred to the end of the current input, so no walk loses its footing.
    void Drop(uint16_t id, const std::string& why, bool bye);
    void FinishDrops();
    void Log(const std::string& line) const;
    std::string NewRoomName();

    ServerOptions options;
    IServerLink& link;
    ServerClock clock;
    ServerLog log;
    NameSource names;
    std::map<uint16_t, Client> clients;
    std::map<std::string, Room> rooms;
    std::vector<std::pair<uint16_t, bool>> drops;  // id, BYE first
    uint16_t lastId = 0;
    uint64_t acceptedCount = 0;
    size_t players = 0;
};

}  // namespace GameServer
