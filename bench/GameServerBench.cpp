// game_server_bench: 200 raw clients on loopback meet in 100 friend rooms (127, 105, 127), then
// each relays a fixed number of remote calls (910) to its partner, paced so the run takes about
// 30 s; prints messages/s, one-way latency percentiles and errors. The server runs on its own
// thread, as the process does; the clients on this one. Also a Google Benchmark of the relay in
// memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "online/shared/NetworkingTags.h"
#include "online/shared/Payloads.h"
#include "platform/backend/GameTicket.h"
#include "servers/game/AsioGameServer.h"

using namespace GameServer::Shared;
using Clock = std::chrono::steady_clock;

namespace {

// Must stay even. The invite loop pairs client i with i + 1, that is 0 with 1 up to 198 with 199,
// and a client without a partner would keep the seated count below CLIENTS until the deadline.
constexpr int CLIENTS = 200;
// With PACE_SECONDS this sets the length of the relay phase: 1400 calls x 20 ms = 28 s. It also
// sets the volume, 200 x 1400 = 280,000 messages. A larger value has to stay within
// TIME_BOUND_SECONDS.
constexpr int MESSAGES_EACH = 1400;
constexpr double PACE_SECONDS = 0.02;  // one call per client every 20 ms
// One deadline, taken once the clients are connected, covers both the meeting and the relay, so a
// slow meeting leaves less time to relay.
constexpr double TIME_BOUND_SECONDS = 60;
const std::string KEY = "bench-ticket-key-0123456789abcdef";

// Sender and receiver live in this one process and read the same steady clock, so the difference
// of two readings is a true one-way time.
int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

std::vector<uint8_t> Game(NetworkingTags tag, const realtime::IWirePayload& p) {
    realtime::PayloadWriter w;
    p.Serialize(w);
    return realtime::EncodeGameFrame(uint16_t(tag), w.Bytes());
}

// One connected player. `sent` is both the count of calls made and the sequence number put into
// the next one; `received` counts the partner's calls that arrived here.
struct Client {
    explicit Client(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    realtime::Deframer deframer;
    std::string backendId, room;
    bool accepted = false, inRoom = false, closed = false;
    int sent = 0, received = 0;
    std::vector<realtime::Frame> frames;

    // asio::write repeats until all of `b` is out or an error comes. Once the socket is
    // non-blocking, a full send buffer shows up as an error and is counted, rather than stalling
    // the thread that drives all the clients.
    void Write(const std::vector<uint8_t>& b, int& errors) {
        asio::error_code ec;
        asio::write(socket, asio::buffer(b), ec);
        if (ec) ++errors;
    }
    // Drains the socket until it would block, so the socket must be non-blocking by then or the
    // first quiet client would hold up the rest. Frames are appended to `frames`; the caller
    // handles and clears them.
    void Pump(int& errors) {
        uint8_t buf[65536];
        for (;;) {
            asio::error_code ec;
            size_t n = socket.read_some(asio::buffer(buf), ec);
            if (ec == asio::error::would_block) return;
            if (ec) {
                // A closed connection, including an orderly end of stream, fails again on each
                // later pass. The flag makes it count as one error.
                if (!closed) ++errors;
                closed = true;
                return;
            }
            // A TCP read can end in the middle of a frame, which is why the deframer belongs to
            // the client and outlives the call.
            if (!deframer.Feed(std::span<const uint8_t>(buf, n), frames)) ++errors;
        }
    }
};

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return v[i];
}

int RunLoopback() {
    asio::io_context serverIo;
    GameServer::ServerOptions o;
    o.ticketKey = KEY;
    const auto start = Clock::now();
    GameServer::AsioGameServer server(serverIo, o, [start] { return std::chrono::duration<double>(Clock::now() - start).count(); },
                                      nullptr);
    std::string why;
    // Port 0 lets the system choose a free port, so runs do not collide; the clients ask TcpPort()
    // for it below.
    if (!server.Start("127.0.0.1", 0, 0, &why)) {
        std::cerr << "game_server_bench: " << why << "\n";
        return 1;
    }
    // Keeps run() from returning at a moment when the server has nothing pending.
    auto work = asio::make_work_guard(serverIo);
    std::thread serverThread([&] { serverIo.run(); });

    asio::io_context io;
    std::vector<std::unique_ptr<Client>> clients;
    int errors = 0;
    // Ticket expiry is counted on the system clock, not the steady one used for timing: one hour
    // from now, well past the run.
    const int64_t expiry = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600;
    for (int i = 0; i < CLIENTS; ++i) {
        auto c = std::make_unique<Client>(io);
        c->backendId = "bench-" + std::to_string(i);
        asio::error_code ec;
        c->socket.connect({asio::ip::make_address("127.0.0.1"), server.TcpPort()}, ec);
        if (ec) return std::cerr << "connect: " << ec.message() << "\n", 1;
        c->socket.set_option(asio::ip::tcp::no_delay(true));
        // The ticket goes before the connection request, the same order as in the in-memory
        // benchmark. Both are written while the socket still blocks.
        c->Write(*realtime::EncodeTicket(platform::SignGameTicket(KEY, c->backendId, expiry)), errors);
        c->Write(Game(NetworkingTags::FirstConnectionRequest, FirstConnectionRequestData(c->backendId, c->backendId, {})), errors);
        c->socket.non_blocking(true);
        clients.push_back(std::move(c));
    }
    const auto deadline = Clock::now() + std::chrono::duration<double>(TIME_BOUND_SECONDS);
    // One pass over the clients. Clearing after the handler has run keeps a frame from being
    // counted again on the next pass.
    auto pumpAll = [&](auto onFrame) {
        for (size_t i = 0; i < clients.size(); ++i) {
            auto& c = *clients[i];
            c.Pump(errors);
            for (auto& f : c.frames) onFrame(i, f);
            c.frames.clear();
        }
    };
    // Handshakes, then the even clients invite the odd ones, who enter.
    int accepted = 0, seated = 0;
    bool invited = false;
    std::vector<double> latencies;
    // Room for all 280,000 samples up front, so that growing the vector does not show up as
    // latency.
    latencies.reserve(size_t(CLIENTS) * MESSAGES_EACH);
    auto onFrame = [&](size_t i, const realtime::Frame& f) {
        auto& c = *clients[i];
        if (f.kind != realtime::FrameKind::Game) return;
        const auto msg = realtime::NetMessage::Received(f.tag, f.body);
        switch (NetworkingTags(f.tag)) {
            case NetworkingTags::FirstConnectionResponse: {
                FirstConnectionResponseData r;
                if (msg.Read(r) && r.Status == FirstConnectionStatus::Accepted) c.accepted = true, ++accepted;
                else ++errors;
                break;
            }
            case NetworkingTags::LobbyRequestFriendToJoin: {
                JoinRoomFriendRequest r;
                if (!msg.Read(r)) return void(++errors);
                // The same request type serves both sides: an invite carries friendId, and
                // entering carries the roomName that came with the invitation.
                JoinRoomFriendRequest enter;
                enter.roomName = r.roomName;
                c.Write(Game(NetworkingTags::LobbyJoinRoomFriendRequest, enter), errors);
                break;
            }
            // Taken as the sign that a client is seated. Both members of a pair have to get it
            // before the meeting loop can end early.
            case NetworkingTags::PlayersTeamsColor:
                c.inRoom = true;
                ++seated;
                break;
            case NetworkingTags::RPC: {
                RpcData call;
                if (!msg.Read(call) || call.rpcParameters.empty()) return void(++errors);
                const auto* sentAt = std::get_if<std::string>(&call.rpcParameters[0]);
                if (!sentAt) return void(++errors);
                // Nanoseconds to milliseconds: 1,250,000 ns is recorded as 1.25. The figure
                // includes the wait until this thread next pumps the receiver, so the 200 us sleep
                // between passes is part of it.
                latencies.push_back(double(NowNs() - std::stoll(*sentAt)) / 1e6);
                ++c.received;
                break;
            }
            case NetworkingTags::LobbyJoinCustomRoomDenied:
                ++errors;
                break;
            default:
                break;
        }
    };
    const auto meetStart = Clock::now();
    while (Clock::now() < deadline && seated < CLIENTS) {
        pumpAll(onFrame);
        // Waits for all the handshakes, so no invite names a friend who is still connecting. The
        // flag keeps the invites from going out again on each pass.
        if (!invited && accepted == CLIENTS) {
            invited = true;
            for (int i = 0; i + 1 < CLIENTS; i += 2) {
                JoinRoomFriendRequest invite;
                invite.friendId = clients[size_t(i + 1)]->backendId;
                invite.friendName = "bench";
                clients[size_t(i)]->Write(Game(NetworkingTags::LobbyJoinRoomFriendRequest, invite), errors);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double meetSeconds = std::chrono::duration<double>(Clock::now() - meetStart).count();
    std::printf("meeting: %d/%d clients seated in %d rooms in %.2f s\n", seated, CLIENTS, seated / 2, meetSeconds);

    const auto relayStart = Clock::now();
    auto nextSend = relayStart;
    int total = 0;
    while (Clock::now() < deadline && total < CLIENTS * MESSAGES_EACH) {
        if (Clock::now() >= nextSend) {
            // Advances from the planned time, not from now, so a late pass is made up. At 65 ms
            // with sends due at 20, 40 and 60, three passes in a row send at once and the average
            // rate holds.
            nextSend += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(PACE_SECONDS));
            for (auto& c : clients)
                if (c->inRoom && c->sent < MESSAGES_EACH) {
                    // The send time travels as text in the first parameter, where the RPC case
                    // above looks for it and parses it back.
                    RpcData call(1, uint16_t(RPCTarget::ALLOTHERS), "Mover", {std::to_string(NowNs()), int32_t(c->sent)});
                    c->Write(Game(NetworkingTags::RPC, call), errors);
                    ++c->sent;
                }
        }
        pumpAll(onFrame);
        total = 0;
        for (auto& c : clients) total += c->received;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double relaySeconds = std::chrono::duration<double>(Clock::now() - relayStart).count();
    int expected = 0;
    // Only seated clients are expected to deliver: 198 seated would give 277,200. An unseated
    // client is therefore not reported as lost messages, but it still fails the run through the
    // exit code.
    for (auto& c : clients) expected += c->inRoom ? MESSAGES_EACH : 0;
    const int lost = expected - total;
    std::printf("relay: %d messages in %.2f s = %.0f messages/s (%d clients x %d, one every %.0f ms)\n", total, relaySeconds,
                double(total) / relaySeconds, CLIENTS, MESSAGES_EACH, PACE_SECONDS * 1000);
    std::printf("one-way latency ms: p50 %.3f  p95 %.3f  p99 %.3f\n", Percentile(latencies, 0.5), Percentile(latencies, 0.95),
                Percentile(latencies, 0.99));
    std::printf("errors: %d, messages lost: %d\n", errors, lost);
    asio::post(serverIo, [&] { server.Stop(); });
    work.reset();
    serverIo.stop();
    // The thread uses serverIo and server, both locals of this function, so it has to end before
    // they are destroyed.
    serverThread.join();
    return errors == 0 && lost == 0 && seated == CLIENTS ? 0 : 1;
}

// The relay alone, in memory: one call parsed and sent on to the partner.
class NullLink : public GameServer::IServerLink {
public:
    // Counts the bytes and drops them, so the benchmark times the core without any socket work.
    void Send(uint16_t, std::vector<uint8_t> b) override { bytes += b.size(); }
    size_t Unsent(uint16_t) const override { return 0; }
    void Close(uint16_t) override {}
    size_t bytes = 0;
};

void BM_RelayInMemory(benchmark::State& state) {
    NullLink link;
    GameServer::ServerOptions o;
    o.ticketKey = KEY;
    // The core's clock stands still at zero, so no time passes for it between calls.
    GameServer::GameServerCore core(o, link, [] { return 0.0; }, nullptr);
    const int64_t expiry = 4'000'000'000;
    auto join = [&](const std::string& id) {
        uint16_t c = core.Open("127.0.0.1");
        core.Welcome(c);
        core.Receive(c, *realtime::EncodeTicket(platform::SignGameTicket(KEY, id, expiry)));
        core.Receive(c, Game(NetworkingTags::FirstConnectionRequest, FirstConnectionRequestData(id, id, {})));
        return c;
    };
    uint16_t a = join("a"), b = join("b");
    JoinRoomFriendRequest invite;
    invite.friendId = "b";
    // Fixes the room name before the invite creates the room, so that b can enter "sala" without
    // reading the invitation.
    core.SetNameSource([] { return std::string("sala"); });
    core.Receive(a, Game(NetworkingTags::LobbyJoinRoomFriendRequest, invite));
    JoinRoomFriendRequest enter;
    enter.roomName = "sala";
    core.Receive(b, Game(NetworkingTags::LobbyJoinRoomFriendRequest, enter));
    // Encoded once outside the loop, which leaves only the core's handling of a received call in
    // the timing.
    const auto frame = Game(NetworkingTags::RPC, RpcData(1, uint16_t(RPCTarget::ALLOTHERS), "Mover", {int32_t(7), std::string("x")}));
    for (auto _ : state) core.Receive(a, frame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RelayInMemory);

}  // namespace

// The in-memory benchmark runs first, then the loopback run, whatever benchmark filter is given.
// The exit code comes from the loopback run alone.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return RunLoopback();
}
