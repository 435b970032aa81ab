/*
 * Holds the server's rules without touching a socket: it tracks clients and rooms, takes bytes
 * through Receive and ReceiveDatagram and answers through the link. A client is opened, welcomed,
 * shows a ticket, passes the handshake and only then may use rooms, where one player invites
 * another by backend id. Removal has two steps: Drop only marks a client and queues it, and
 * FinishDrops later leaves its room, closes its link and erases it. Handlers can therefore keep a
 * Client reference while they send, and the entry points that may drop someone run FinishDrops
 * last. There is no locking, so calls must come from one thread.
 */
#include "servers/game/GameServerCore.h"

#include <chrono>
#include <random>

#include "platform/backend/GameTicket.h"

namespace GameServer {

using namespace Shared;
using realtime::ControlCode;
using realtime::Frame;
using realtime::FrameKind;
using realtime::NetMessage;

namespace {
int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

uint16_t Tag(NetworkingTags t) { return static_cast<uint16_t>(t); }

// Four random 32-bit values give eight hex digits each, lowest digit first, so a name is "sala-"
// plus 32 digits. The value 0x12345678 would add "87654321".
std::string RandomName() {
    std::random_device device;
    static const char* DIGITS = "0123456789abcdef";
    std::string name = "sala-";
    for (int i = 0; i < 4; ++i) {
        uint32_t v = device();
        for (int j = 0; j < 8; ++j, v >>= 4) name.push_back(DIGITS[v & 15]);
    }
    return name;
}
}  // namespace

GameServerCore::GameServerCore(ServerOptions options, IServerLink& link, ServerClock clock, ServerLog log)
    : options(std::move(options)), link(link), clock(std::move(clock)), log(std::move(log)), names(RandomName) {}

void GameServerCore::Log(const std::string& line) const {
    if (log) log(line);
}

// A client marked for dropping counts as missing here, so nothing more is handled for it while it
// waits for FinishDrops.
GameServerCore::Client* GameServerCore::Find(uint16_t id) {
    auto it = clients.find(id);
    return it == clients.end() || it->second.dropping ? nullptr : &it->second;
}

const Room* GameServerCore::FindRoom(const std::string& name) const {
    auto it = rooms.find(name);
    return it == rooms.end() ? nullptr : &it->second;
}

// Ids run from 1 to 65535, as 0 means failure. The search goes on from the last id given, so a
// freed id is not handed out again at once: after 65535 comes 0, which is skipped, then 1 if it is
// free.
uint16_t GameServerCore::Open(const std::string& address) {
    // With every id in use the search below would never end.
    if (clients.size() >= 65535) return 0;
    uint16_t id = lastId;
    do {
        id = static_cast<uint16_t>(id + 1);
    } while (id == 0 || clients.count(id));
    lastId = id;
    Client& c = clients[id];
    c.id = id;
    c.address = address;
    c.openedAt = c.lastFrameAt = clock();
    return id;
}

// Separate from Open because the link must first file its connection under the new id; otherwise
// the greeting has nowhere to go.
void GameServerCore::Welcome(uint16_t id) {
    SendBytes(id, realtime::EncodeWelcome(id));
    FinishDrops();
}

// Bytes may end in the middle of a frame; the client's deframer takes them in and yields the
// frames that are complete. Frames read ahead of a framing fault are still handled before the
// client is dropped for it.
void GameServerCore::Receive(uint16_t id, std::span<const uint8_t> bytes) {
    Client* c = Find(id);
    if (!c) return;
    c->lastFrameAt = clock();
    std::vector<Frame> frames;
    const bool ok = c->deframer.Feed(bytes, frames);
    for (auto& f : frames) {
        // Looked up again for each frame, because the one before may have dropped the client; the
        // rest of its frames are then ignored.
        c = Find(id);
        if (!c) break;
        HandleFrame(*c, f);
    }
    if (!ok && Find(id)) Drop(id, std::string("framing fault: ") + realtime::WireFaultName(clients[id].deframer.Fault()), true);
    FinishDrops();
}

// A datagram carries a whole frame and names its client itself, so that id counts for nothing
// until the source matches. HELLO ties one address and port to the client, and game frames are
// taken from that pair alone.
void GameServerCore::ReceiveDatagram(const std::string& address, uint16_t port, std::span<const uint8_t> datagram) {
    Frame f;
    if (realtime::ParseDatagram(datagram, f) != realtime::WireFault::None) return Log("datagram from " + address + " dropped: bad frame");
    Client* c = Find(f.clientId);
    if (!c) return Log("datagram for unknown client " + std::to_string(f.clientId) + " dropped");
    if (f.kind == FrameKind::Control) {
        if (f.code != ControlCode::Hello) return Log("datagram control from client " + std::to_string(c->id) + " dropped");
        // The first binding stays. A repeated HELLO from the same source is ignored without a log
        // line or a second UdpReady.
        if (c->udpBound) {
            if (c->udpAddress != address || c->udpPort != port)
                Log("HELLO for client " + std::to_string(c->id) + " from another source dropped");
            return;
        }
        // The TCP peer's machine only: a datagram cannot take over another client's id.
        if (address != c->address) return Log("HELLO for client " + std::to_string(c->id) + " from another address dropped");
        c->udpBound = true;
        c->udpAddress = address;
        c->udpPort = port;
        // The answer goes out through the link, which writes it to the client's TCP connection,
        // not back as a datagram.
        SendBytes(c->id, realtime::EncodeControlFrame(ControlCode::UdpReady));
        return FinishDrops();
    }
    if (!c->udpBound || c->udpAddress != address || c->udpPort != port)
        return Log("datagram claiming client " + std::to_string(c->id) + " from another source dropped");
    // Set after the source check, so datagrams from elsewhere cannot keep an idle client
    // connected.
    c->lastFrameAt = clock();
    HandleFrame(*c, f);
    FinishDrops();
}

// Called when the connection has already ended, hence no BYE. An id that is no longer known is
// ignored.
void GameServerCore::Closed(uint16_t id) {
    auto it = clients.find(id);
    if (it == clients.end()) return;
    Drop(id, "connection ended", false);
    FinishDrops();
}

// Applies the time and output limits, so it has to be called regularly. The first limit that
// matches gives the reason for the drop.
void GameServerCore::Tick() {
    const double now = clock();
    std::vector<uint16_t> ids;
    ids.reserve(clients.size());
    for (auto& [id, c] : clients) ids.push_back(id);
    for (uint16_t id : ids) {
        Client* c = Find(id);
        if (!c) continue;
        // Counted from the opening and not from the last frame, so a client that keeps sending but
        // never completes the handshake is dropped too.
        if (!c->accepted && now - c->openedAt >= options.handshakeSeconds)
            Drop(id, "no handshake in " + std::to_string(int(options.handshakeSeconds)) + " s", true);
        else if (now - c->lastFrameAt >= options.idleSeconds)
            Drop(id, "nothing received in " + std::to_string(int(options.idleSeconds)) + " s", true);
        else if (link.Unsent(id) > options.maxUnsentBytes)
            Drop(id, "stopped reading", false);
    }
    FinishDrops();
}

// Erasing is left to FinishDrops, which keeps the loop over clients valid while Drop is called
// inside it.
void GameServerCore::KickAll() {
    for (auto& [id, c] : clients) {
        if (c.dropping) continue;
        if (c.accepted) SendBytes(id, realtime::EncodeGameFrame(Tag(NetworkingTags::OnLeaveRoom), {}));
        Drop(id, "server shutting down", true);
    }
    FinishDrops();
}

// Marks and queues the client but erases nothing, so references held by callers stay valid. A
// second call for a marked client does nothing. The BYE has to go out before the mark, since
// SendBytes skips marked clients.
void GameServerCore::Drop(uint16_t id, const std::string& why, bool bye) {
    auto it = clients.find(id);
    if (it == clients.end() || it->second.dropping) return;
    // Mark first: the BYE is the last thing this client gets.
    if (bye) SendBytes(id, realtime::EncodeControlFrame(ControlCode::Bye));
    it->second.dropping = true;
    drops.emplace_back(id, bye);
    Log("client " + std::to_string(id) + " closed: " + why);
}

void GameServerCore::FinishDrops() {
    // Leaving a room sends to others, who may be dropped in turn: walk by index.
    for (size_t i = 0; i < drops.size(); ++i) {
        const uint16_t id = drops[i].first;
        auto it = clients.find(id);
        // An id can be queued twice: if the BYE pushes the output over the limit, SendBytes calls
        // Drop for the same client within Drop. The first entry removes it and the second ends
        // here.
        if (it == clients.end()) continue;
        if (!it->second.room.empty()) LeaveRoom(it->second);
        // Only accepted clients were added to players, so only they are taken off.
        if (it->second.accepted) --players;
        // Comes after the client has left its room and before it is erased; the link makes its
        // last attempt to write the BYE here.
        link.Close(id);
        clients.erase(id);
    }
    drops.clear();
}

// All output passes through here. A client whose unsent bytes go over maxUnsentBytes is dropped
// without a BYE, as it isn't reading. That can happen during any send, so callers must not assume
// the client is still active afterwards.
void GameServerCore::SendBytes(uint16_t id, std::vector<uint8_t> bytes) {
    auto it = clients.find(id);
    if (it == clients.end() || it->second.dropping) return;
    link.Send(id, std::move(bytes));
    if (link.Unsent(id) > options.maxUnsentBytes) Drop(id, "stopped reading", false);
}

void GameServerCore::Send(uint16_t id, NetworkingTags tag, const realtime::IWirePayload& payload) {
    realtime::PayloadWriter w;
    payload.Serialize(w);
    // A payload the writer refuses is logged and not sent at all, so the client never gets half a
    // message.
    if (w.Refused()) return Log("payload of tag " + TagName(tag) + " refused by the writer");
    SendBytes(id, realtime::EncodeGameFrame(Tag(tag), w.Bytes()));
}

void GameServerCore::Send(uint16_t id, NetworkingTags tag) { SendBytes(id, realtime::EncodeGameFrame(Tag(tag), {})); }

// Moves the body out of the frame, which must not be used for its payload afterwards. Before
// acceptance, control frames and the handshake request are the only ones that get through.
void GameServerCore::HandleFrame(Client& c, Frame& f) {
    if (f.kind == FrameKind::Control) return HandleControl(c, f);
    const NetMessage m = NetMessage::Received(f.tag, std::move(f.body));
    if (f.tag == Tag(NetworkingTags::FirstConnectionRequest)) return Handshake(c, m);
    if (!c.accepted) return Log("client " + std::to_string(c.id) + ": tag " + TagName(f.tag) + " before the handshake dropped");
    HandleGame(c, m);
}

void GameServerCore::HandleControl(Client& c, const Frame& f) {
    switch (f.code) {
        case ControlCode::Ticket:
            if (c.ticketSeen) return Log("client " + std::to_string(c.id) + ": second ticket dropped");
            // Set before the check, so a connection has one try: after a refused ticket it must
            // reconnect to show another.
            c.ticketSeen = true;
            {
                std::string player;
                // Tickets are checked against Unix time, while the timeouts use the core's own
                // clock. The option lets the owner supply this time.
                const int64_t now = options.unixNow ? options.unixNow() : UnixNow();
                if (platform::CheckGameTicket(options.ticketKey, f.ticket, now, &player)) c.ticketPlayer = player;
                else if (!f.ticket.empty()) Log("client " + std::to_string(c.id) + ": ticket refused");
            }
            return;
        case ControlCode::Bye:
            return Drop(c.id, "said goodbye", false);
        default:
            // The remaining control codes are not for clients to send, so they end the connection
            // with a BYE.
            return Drop(c.id, "control message meant for a client", true);
    }
}

// Accepts or denies the client for good. The ticket must have come earlier, and its player id must
// equal the one in the request.
void GameServerCore::Handshake(Client& c, const NetMessage& m) {
    if (c.answered) return Log("client " + std::to_string(c.id) + ": second handshake dropped");
    FirstConnectionRequestData request;
    if (!m.Read(request)) return Log("client " + std::to_string(c.id) + ": malformed handshake dropped");
    // Set after parsing, so a malformed request is dropped but may be followed by a proper one.
    // Any readable request uses up the single answer.
    c.answered = true;
    std::string why;
    // The first failed check gives the reason, which is only logged; the client just sees Denied.
    // With maxPlayers at 100, the hundredth player enters and the next is denied.
    if (!c.ticketPlayer) why = c.ticketSeen ? "no valid ticket" : "no ticket";
    else if (request.BackendID.empty()) why = "empty backend id";
    else if (request.BackendID != *c.ticketPlayer) why = "the backend id is not the ticket's";
    else if (players >= options.maxPlayers) why = "server full";
    if (!why.empty()) {
        // Sent before Drop, because a marked client gets no more output.
        Send(c.id, NetworkingTags::FirstConnectionResponse, FirstConnectionResponseData(c.id, FirstConnectionStatus::Denied));
        return Drop(c.id, "handshake denied: " + why, true);
    }
    c.accepted = true;
    // Grows with each acceptance, which lets FriendRequest pick the newest of several connections
    // with the same backend id.
    c.acceptedSeq = ++acceptedCount;
    ++players;
    c.backendId = *c.ticketPlayer;
    c.name = request.Name;
    c.avatar = request.PlayerAvatar;
    Send(c.id, NetworkingTags::FirstConnectionResponse, FirstConnectionResponseData(c.id, FirstConnectionStatus::Accepted));
    Log("client " + std::to_string(c.id) + " accepted as " + c.backendId);
}

void GameServerCore::HandleGame(Client& c, const NetMessage& m) {
    const auto tag = static_cast<NetworkingTags>(m.Tag());
    auto malformed = [&] { Log("client " + std::to_string(c.id) + ": malformed " + TagName(tag) + " dropped"); };
    switch (tag) {
        case NetworkingTags::UpdateConnectionRequest: {
            // Reuses the handshake's data type, but only name and avatar are taken from it; the
            // backend id stays the one proved by the ticket.
            FirstConnectionRequestData r;
            if (!m.Read(r)) return malformed();
            c.name = r.Name;
            c.avatar = r.PlayerAvatar;
            return;
        }
        case NetworkingTags::LobbyJoinRoomRequest:
            // Random matches are played against the bot.
            return Send(c.id, NetworkingTags::LobbyJoinRoomDenied);
        case NetworkingTags::LobbyLeaveRoomRequest: {
            LeaveRoomRequest r;
            if (!m.Read(r)) return malformed();
            if (c.room.empty() || r.roomName != c.room)
                return Log("client " + std::to_string(c.id) + ": leave of a room it is not in dropped");
            return LeaveRoom(c);
        }
        case NetworkingTags::LobbyRejectJoinCustomRoom: {
            JoinRoomFriendRequest r;
            if (!m.Read(r)) return malformed();
            return Decline(c, r);
        }
        case NetworkingTags::LobbyJoinRoomFriendRequest: {
            JoinRoomFriendRequest r;
            if (!m.Read(r)) return malformed();
            return FriendRequest(c, r);
        }
        case NetworkingTags::PlayerIsReady:
            if (!m.Payload().empty()) return malformed();
            return Ready(c);
        case NetworkingTags::RPC:
            return Relay(c, m);
        case NetworkingTags::OnGetPlayersRequest: {
            // Stays empty for a client outside a room, who still gets an answer. Members marked
            // for dropping are left out.
            PlayerSpawnMessage list;
            if (auto it = rooms.find(c.room); it != rooms.end())
                for (auto id : it->second.members)
                    if (const Client* member = Find(id)) list.PlayersToSpawn.push_back(SpawnOf(*member));
            return Send(c.id, NetworkingTags::OnGetPlayersResponse, list);
        }
        // Needs no work: its arrival has already renewed lastFrameAt, which holds off the idle
        // limit.
        case NetworkingTags::PingPlayer:
            return;
        case NetworkingTags::ReliablePlayerInputOne:
        case NetworkingTags::ReliablePlayerInputTwo:
        case NetworkingTags::ReliablePlayerInputThree:
        case NetworkingTags::ReliablePlayerInputFour:
        case NetworkingTags::ReliablePlayerInputFive:
        case NetworkingTags::ReliablePlayerInputSix:
        case NetworkingTags::ContinueGame:
            return Log("client " + std::to_string(c.id) + ": " + TagName(tag) + " dropped: no referee for this round yet");
        default:
            return Log("client " + std::to_string(c.id) + ": tag " + TagName(tag) + " dropped");
    }
}

PlayerSpawnData GameServerCore::SpawnOf(const Client& c) const {
    PlayerSpawnData d;
    d.ConnectionID = c.id;
    d.BackendID = c.backendId;
    d.PlayerName = c.name;
    d.PlayerAvatar = c.avatar;
    return d;
}

// Draws until the name is neither empty nor taken. An empty name would clash with its other
// meanings: no room in Client, and a new invitation in a friend request.
std::string GameServerCore::NewRoomName() {
    std::string name;
    do name = names();
    while (name.empty() || rooms.count(name));
    return name;
}

// Serves two requests, told apart by the room name: an empty one opens a room and invites
// friendId, any other enters the room of that name. A client that is already in a room is denied
// both.
void GameServerCore::FriendRequest(Client& c, const JoinRoomFriendRequest& r) {
    const std::string who = "client " + std::to_string(c.id);
    if (!c.room.empty()) {
        Log(who + ": already in room " + c.room + "; request refused");
        return Send(c.id, NetworkingTags::LobbyJoinCustomRoomDenied);
    }
    if (r.roomName.empty()) {
        if (r.friendId.empty() || r.friendId == c.backendId) {
            Log(who + ": invitation without a friend refused");
            return Send(c.id, NetworkingTags::LobbyJoinCustomRoomDenied);
        }
        const std::string name = NewRoomName();
        Room& room = rooms[name];
        room.name = name;
        // The room is tied to the backend id and not to a connection, so a friend who reconnects
        // can still enter.
        room.invitedBackendId = r.friendId;
        room.members.push_back(c.id);
        c.room = name;
        Log(who + " opened room " + name + " for " + r.friendId);
        JoinRoomResponse accepted;
        accepted.acepted = true;
        accepted.roomSceneName = name;
        Send(c.id, NetworkingTags::LobbyJoinRoomAccepted, accepted);
        PlayerSpawnMessage list;
        list.PlayersToSpawn.push_back(SpawnOf(c));
        Send(c.id, NetworkingTags::OnEnterRoom, list);
        // The friend's latest connection hears of it; the name is the one the server knows.
        const Client* friendClient = nullptr;
        for (auto& [id, other] : clients)
            if (!other.dropping && other.accepted && other.backendId == r.friendId &&
                (!friendClient || other.acceptedSeq > friendClient->acceptedSeq))
                friendClient = &other;
        // If the friend is not connected, no invitation goes out and the inviter is not told; the
        // room just stays open and waits.
        if (friendClient) {
            JoinRoomFriendRequest invitation;
            invitation.roomName = name;
            invitation.friendId = c.backendId;
            invitation.friendName = c.name;
            Send(friendClient->id, NetworkingTags::LobbyRequestFriendToJoin, invitation);
        }
        return;
    }
    auto it = rooms.find(r.roomName);
    // Only the invited player enters, and only while the inviter waits alone.
    if (it == rooms.end() || it->second.Full() || it->second.invitedBackendId != c.backendId) {
        Log(who + ": room " + r.roomName + " is missing, full or not for this player");
        return Send(c.id, NetworkingTags::LobbyJoinCustomRoomDenied);
    }
    Room& room = it->second;
    // The inviter was the first member added, so front() is that player. It is read before the
    // newcomer is appended.
    const uint16_t inviter = room.members.front();
    room.members.push_back(c.id);
    // Matches members by index: the inviter at 0 gets Blue and the invited player at 1 gets
    // Yellow.
    room.sides = {TeamColor::Blue, TeamColor::Yellow};
    c.room = room.name;
    Log(who + " entered room " + room.name);
    JoinRoomResponse accepted;
    accepted.acepted = true;
    accepted.roomSceneName = room.name;
    Send(c.id, NetworkingTags::LobbyJoinRoomAccepted, accepted);
    PlayerSpawnMessage list;
    for (auto id : room.members)
        if (const Client* member = Find(id)) list.PlayersToSpawn.push_back(SpawnOf(*member));
    Send(c.id, NetworkingTags::OnEnterRoom, list);
    Send(inviter, NetworkingTags::OnPlayerEnterRoom, SpawnOf(c));
    PlayersTeamsColor colors;
    for (size_t i = 0; i < room.members.size(); ++i) colors.Players.emplace_back(room.members[i], room.sides[i]);
    // A send above may have dropped a member; the room is then gone.
    auto still = rooms.find(r.roomName);
    if (still == rooms.end()) return;
    for (auto id : std::vector<uint16_t>(still->second.members)) Send(id, NetworkingTags::PlayersTeamsColor, colors);
}

// Turns down an invitation. It counts only from the invited player, while the room is not full and
// that player has not entered; otherwise anyone who knew the name could close it.
void GameServerCore::Decline(Client& c, const JoinRoomFriendRequest& r) {
    auto it = rooms.find(r.roomName);
    if (it == rooms.end() || it->second.invitedBackendId != c.backendId || it->second.Has(c.id) || it->second.Full())
        return Log("client " + std::to_string(c.id) + ": decline of room " + r.roomName + " dropped");
    const uint16_t inviter = it->second.members.front();
    Log("client " + std::to_string(c.id) + " declined room " + r.roomName);
    Send(inviter, NetworkingTags::LobbyRejectJoinCustomRoom);
    // Also clears the inviter's room, who would otherwise be denied the next invitation as being
    // in a room still.
    CloseRoom(r.roomName);
}

// Collects one ready mark per member; the round starts when a full room has them all. With two
// members the first mark gives 1 < 2 and waits, the second gives 2 and goes on.
void GameServerCore::Ready(Client& c) {
    auto it = rooms.find(c.room);
    if (it == rooms.end()) return Log("client " + std::to_string(c.id) + ": ready outside a room dropped");
    Room& room = it->second;
    // A repeated ready from the same client changes nothing, so one player cannot count as two.
    if (!room.ready.insert(c.id).second) return;
    if (!room.Full() || room.ready.size() < room.members.size()) return;
    if (room.phase == GameMode::Pregame) {
        room.phase = GameMode::Bolhas;
        // Emptied so that the marks for the next phase have to be given anew.
        room.ready.clear();
        Log("room " + room.name + ": both ready, the bubbles round starts");
        for (auto id : std::vector<uint16_t>(room.members)) Send(id, NetworkingTags::StartGame);
        return;
    }
    Log("room " + room.name + ": both ready; no referee for this round yet");
}

// Passes a remote call on inside the sender's room. The payload is decoded just to learn the
// target; the bytes that go out are the ones received. ALL includes the sender, ALLOTHERS does
// not, and an unknown target is dropped.
void GameServerCore::Relay(Client& c, const NetMessage& m) {
    RpcData call;
    if (!m.Read(call)) return Log("client " + std::to_string(c.id) + ": malformed RPC dropped");
    auto it = rooms.find(c.room);
    if (it == rooms.end()) return Log("client " + std::to_string(c.id) + ": RPC outside a room dropped");
    std::vector<uint16_t> targets;
    switch (static_cast<RPCTarget>(call.rpcTarget)) {
        case RPCTarget::SELF: targets = {c.id}; break;
        case RPCTarget::ALL: targets = it->second.members; break;
        case RPCTarget::ALLOTHERS:
            for (auto id : it->second.members)
                if (id != c.id) targets.push_back(id);
            break;
        default: return Log("client " + std::to_string(c.id) + ": RPC with target " + std::to_string(call.rpcTarget) + " dropped");
    }
    const auto frame = realtime::EncodeGameFrame(m.Tag(), m.Payload());
    for (auto id : targets) SendBytes(id, frame);
}

// One player leaving ends the room for everyone in it: the others are told who left, then the room
// is closed. Their connections stay open, and they may open or enter another room.
void GameServerCore::LeaveRoom(Client& c) {
    // Copied, because c.room is cleared before the name is last used.
    const std::string name = c.room;
    auto it = rooms.find(name);
    c.room.clear();
    if (it == rooms.end()) return;
    Log("client " + std::to_string(c.id) + " left room " + name);
    PlayerDespawnData gone;
    gone.ConnectionID = c.id;
    for (auto id : std::vector<uint16_t>(it->second.members))
        if (id != c.id) Send(id, NetworkingTags::OnPlayerLeaveRoom, gone);
    CloseRoom(name);
}

// Removes the room and frees its members, but sends nothing, so callers notify them first. The
// name must not refer to the room's own string or to a member's room field: both are gone before
// the last use in the log line.
void GameServerCore::CloseRoom(const std::string& name) {
    auto it = rooms.find(name);
    if (it == rooms.end()) return;
    for (auto id : it->second.members) {
        // Searches clients directly, as Find hides those marked for dropping. Their room must be
        // cleared too, so that FinishDrops does not make them leave it again.
        auto member = clients.find(id);
        if (member != clients.end() && member->second.room == name) member->second.room.clear();
    }
    rooms.erase(it);
    Log("room " + name + " closed");
}

}  // namespace GameServer
