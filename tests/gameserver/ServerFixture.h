/*
 * Runs the game server's core in memory, with no sockets and no real time, so that tests decide
 * every byte and every second. A RawClient encodes messages with the shared codec and hands them
 * straight to the core; the core's answers go through MemoryLink into a buffer per client, and
 * Take() turns them back into frames. The fixture owns the link, the core, both clocks and the log
 * that Logged() searches. Clients refer to the core and the link without owning them, so a test
 * that wants other options must call MakeCore() before it opens any client.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "online/shared/NetworkingTags.h"
#include "online/shared/Payloads.h"
#include "platform/backend/GameTicket.h"
#include "platform/realtime/wire/Framing.h"
#include "platform/realtime/wire/NetMessage.h"
#include "servers/game/GameServerCore.h"

namespace gstest {

using namespace GameServer::Shared;
using realtime::ControlCode;
using realtime::Frame;
using realtime::FrameKind;

// Shared by the core's options and by Join(), so tickets signed here are accepted by default.
inline const std::string KEY = "test-ticket-key-0123456789";
// A fixed wall time: whether a ticket has expired never depends on the day the tests run.
inline constexpr int64_t UNIX_NOW = 1'800'000'000;

// In-memory transport: what the server sends waits per client until that client reads it.
class MemoryLink : public GameServer::IServerLink {
public:
    // Bytes for a closed client are discarded, but those queued before the close stay readable,
    // which is how tests see a final BYE.
    void Send(uint16_t c, std::vector<uint8_t> bytes) override {
        if (!closed.count(c)) out[c].insert(out[c].end(), bytes.begin(), bytes.end());
    }
    // Everything the client has not read yet counts as unsent, so a test plays a stalled reader
    // simply by not calling Take().
    size_t Unsent(uint16_t c) const override {
        auto it = out.find(c);
        return it == out.end() ? 0 : it->second.size();
    }
    // Only marks the client; nothing is reported back to the core, unlike Drop(), which tells the
    // core that the connection is gone.
    void Close(uint16_t c) override { closed.insert(c); }
    std::map<uint16_t, std::vector<uint8_t>> out;
    std::set<uint16_t> closed;
};

// A raw client: bytes of the shared codec in, frames out.
class RawClient {
public:
    RawClient(GameServer::GameServerCore& core, MemoryLink& link, std::string address = "127.0.0.1")
        : core(core), link(link), address(address) {
        // Open() must come first, because the greeting is addressed to the id it returns.
        id = core.Open(address);
        core.Welcome(id);
    }
    uint16_t Id() const { return id; }

    void Bytes(const std::vector<uint8_t>& b) { core.Receive(id, b); }
    void Ticket(const std::string& t) { Bytes(*realtime::EncodeTicket(t)); }
    void Game(NetworkingTags tag, const realtime::IWirePayload& p) {
        realtime::PayloadWriter w;
        p.Serialize(w);
        Bytes(realtime::EncodeGameFrame(uint16_t(tag), w.Bytes()));
    }
    void Game(NetworkingTags tag) { Bytes(realtime::EncodeGameFrame(uint16_t(tag), {})); }
    // Ticket for `backendId`, then the handshake; reads the answer.
    bool Join(const std::string& backendId, const std::string& name) {
        // The ticket has to arrive before the handshake, which is judged by it.
        Ticket(platform::SignGameTicket(KEY, backendId, UNIX_NOW + 60));
        Game(NetworkingTags::FirstConnectionRequest, FirstConnectionRequestData(backendId, name, {}));
        // Reads the mailbox empty up to this point, WELCOME included, whatever the outcome.
        for (auto& f : Take())
            if (f.kind == FrameKind::Game && f.tag == uint16_t(NetworkingTags::FirstConnectionResponse)) {
                FirstConnectionResponseData r;
                // An answer that cannot be decoded counts as a refusal.
                return realtime::NetMessage::Received(f.tag, f.body).Read(r) && r.Status == FirstConnectionStatus::Accepted;
            }
        return false;
    }
    // Everything sent since the last call, as frames (WELCOME first on the first call).
    std::vector<Frame> Take() {
        std::vector<Frame> frames;
        // Taken by reference, so that clear() empties the link's own buffer; a client with nothing
        // sent gets an empty one here.
        auto& bytes = link.out[id];
        deframer.Feed(bytes, frames);
        bytes.clear();
        return frames;
    }
    // Game tags only, in order.
    std::vector<uint16_t> Tags() {
        // Control frames other than BYE are left out, so an unread WELCOME does not disturb a
        // comparison.
        std::vector<uint16_t> tags;
        for (auto& f : Take())
            if (f.kind == FrameKind::Game) tags.push_back(f.tag);
            else if (f.code == ControlCode::Bye) tags.push_back(BYE);
        return tags;
    }
    bool Closed() const { return link.closed.count(id) > 0; }
    void Drop() { core.Closed(id); }

    static constexpr uint16_t BYE = 0xFFFF;  // stands for a BYE in Tags()

private:
    GameServer::GameServerCore& core;
    MemoryLink& link;
    std::string address;
    uint16_t id = 0;
    realtime::Deframer deframer;
};

template <class T>
T ReadAs(const Frame& f) {
    // If decoding fails, the test is marked as failed but goes on, so the caller still gets an
    // object whose fields may not be filled.
    T out;
    EXPECT_TRUE(realtime::NetMessage::Received(f.tag, f.body).Read(out)) << "tag " << f.tag;
    return out;
}

// Returns the first match as a pointer into the given vector, so the vector must outlive it; null
// means that there is no such frame.
inline const Frame* FindTag(const std::vector<Frame>& frames, NetworkingTags tag) {
    for (auto& f : frames)
        if (f.kind == FrameKind::Game && f.tag == uint16_t(tag)) return &f;
    return nullptr;
}

class ServerFixture : public ::testing::Test {
protected:
    ServerFixture() { MakeCore({}); }

    void MakeCore(GameServer::ServerOptions o) {
        // Only fields left empty are filled in, so a test can set a single option and keep the
        // rest.
        o.ticketKey = o.ticketKey.empty() ? KEY : o.ticketKey;
        if (!o.unixNow) o.unixNow = [this] { return unixNow; };
        core = std::make_unique<GameServer::GameServerCore>(o, link, [this] { return now; },
                                                              [this](const std::string& l) { logs.push_back(l); });
        // The counter is copied into the function, so each new core starts again at "sala-1".
        int n = 0;
        core->SetNameSource([n]() mutable { return "sala-" + std::to_string(++n); });
    }
    std::unique_ptr<RawClient> Client(const std::string& address = "127.0.0.1") {
        return std::make_unique<RawClient>(*core, link, address);
    }
    std::unique_ptr<RawClient> Player(const std::string& backendId, const std::string& name) {
        auto c = Client();
        // A refused join is recorded as a failure, but the client is still returned.
        EXPECT_TRUE(c->Join(backendId, name)) << backendId;
        return c;
    }
    bool Logged(const std::string& part) const {
        // Matches any part of any line logged since the test began; the log is not cleared in
        // between.
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    void Advance(double seconds) {
        // The whole step is one jump followed by a single Tick(), so limits are checked only at
        // its end. The wall clock used for tickets does not move.
        now += seconds;
        core->Tick();
    }

    // Declared before the core, which uses it, so it is destroyed after it.
    MemoryLink link;
    std::unique_ptr<GameServer::GameServerCore> core;
    std::vector<std::string> logs;
    double now = 0;
    int64_t unixNow = UNIX_NOW;
};

}  // namespace gstest
