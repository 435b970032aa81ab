// The game server's sockets on loopback: one io_context polled by the test, no thread.
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "servers/game/AsioGameServer.h"
#include "tests/gameserver/ServerFixture.h"

namespace gstest {
namespace {

class LoopbackClient {
public:
    // The connect blocks, yet works before the server is polled: the system completes the
    // handshake for a listening socket. Only then does the socket become non-blocking, which Pump
    // needs.
    LoopbackClient(asio::io_context& io, uint16_t port) : socket(io) {
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        socket.non_blocking(true);
    }
    void Write(const std::vector<uint8_t>& bytes) { asio::write(socket, asio::buffer(bytes)); }
    // Reads what has arrived into frames; true once the server closed the socket.
    bool Pump(std::vector<Frame>& out) {
        // Reads until nothing is waiting. Frames that came before a close are already in out when
        // this returns true, so a farewell message is not lost.
        std::vector<uint8_t> buf(65536);
        for (;;) {
            asio::error_code ec;
            size_t n = socket.read_some(asio::buffer(buf), ec);
            if (ec == asio::error::would_block) return false;
            if (ec) return true;
            deframer.Feed(std::span<const uint8_t>(buf.data(), n), out);
        }
    }
    asio::ip::tcp::socket socket;
    // Kept for the life of the client, because TCP may split a frame over two reads.
    realtime::Deframer deframer;
};

TEST(AsioGameServer, TwoLoopbackClientsMeetAndAnOversizedFrameClosesOnlyItsSender) {
    asio::io_context io;
    // Never advanced, so nothing in this test happens because time has passed.
    double now = 0;
    GameServer::ServerOptions o;
    o.ticketKey = KEY;
    o.unixNow = [] { return UNIX_NOW; };
    std::vector<std::string> logs;
    GameServer::AsioGameServer server(io, o, [&] { return now; }, [&](const std::string& l) { logs.push_back(l); });
    std::string why;
    // Port 0 lets the system choose free ports; the real numbers are read from TcpPort and UdpPort
    // afterwards.
    ASSERT_TRUE(server.Start("127.0.0.1", 0, 0, &why)) << why;
    ASSERT_NE(server.TcpPort(), 0);
    ASSERT_NE(server.UdpPort(), 0);

    LoopbackClient a(io, server.TcpPort()), b(io, server.TcpPort()), bad(io, server.TcpPort());
    std::vector<Frame> fa, fb, fbad;
    // Client and server share this thread, and poll never waits, so an exchange of several
    // messages needs many short turns.
    auto pump = [&](int rounds = 50) {
        for (int i = 0; i < rounds; ++i) {
            io.poll();
            a.Pump(fa);
            b.Pump(fb);
            bad.Pump(fbad);
        }
    };
    // The ticket goes first, and the first game frame follows it. It is valid for 60 seconds past
    // UNIX_NOW, and the server's own clock is fixed at UNIX_NOW, so it cannot expire.
    auto join = [&](LoopbackClient& c, const std::string& id) {
        c.Write(*realtime::EncodeTicket(platform::SignGameTicket(KEY, id, UNIX_NOW + 60)));
        realtime::PayloadWriter w;
        FirstConnectionRequestData(id, id, {}).Serialize(w);
        c.Write(realtime::EncodeGameFrame(uint16_t(NetworkingTags::FirstConnectionRequest), w.Bytes()));
    };
    pump();
    // The Welcome comes before any ticket is sent, and its clientId is needed for the datagram
    // below.
    ASSERT_FALSE(fa.empty());
    ASSERT_EQ(fa[0].code, ControlCode::Welcome);
    join(a, "ana");
    join(b, "bia");
    pump();
    // UDP: HELLO from the client's machine makes the server answer UDP_READY over TCP.
    asio::ip::udp::socket udp(io, {asio::ip::make_address("127.0.0.1"), 0});
    // The datagram carries the id from a's Welcome, which ties this UDP socket to a's TCP
    // connection.
    udp.send_to(asio::buffer(realtime::EncodeHelloDatagram(fa[0].clientId)), {asio::ip::make_address("127.0.0.1"), server.UdpPort()});
    // The same message type serves both steps: ana sends it with a friendId to invite, and bia
    // sends it back with the roomName from the invitation to enter.
    JoinRoomFriendRequest invite;
    invite.friendId = "bia";
    realtime::PayloadWriter w;
    invite.Serialize(w);
    a.Write(realtime::EncodeGameFrame(uint16_t(NetworkingTags::LobbyJoinRoomFriendRequest), w.Bytes()));
    pump();
    auto* invitation = FindTag(fb, NetworkingTags::LobbyRequestFriendToJoin);
    ASSERT_NE(invitation, nullptr);
    bool udpReady = false;
    for (auto& f : fa) udpReady |= f.kind == FrameKind::Control && f.code == ControlCode::UdpReady;
    EXPECT_TRUE(udpReady);
    JoinRoomFriendRequest enter;
    enter.roomName = ReadAs<JoinRoomFriendRequest>(*invitation).roomName;
    realtime::PayloadWriter w2;
    enter.Serialize(w2);
    b.Write(realtime::EncodeGameFrame(uint16_t(NetworkingTags::LobbyJoinRoomFriendRequest), w2.Bytes()));
    // Sent raw, past the frame encoder. The server must answer this client with Bye and leave the
    // others connected: three clients become two, and the room is still made.
    bad.Write({0x7f, 0xff, 0xff, 0xff});
    pump();
    EXPECT_NE(FindTag(fa, NetworkingTags::PlayersTeamsColor), nullptr);
    EXPECT_NE(FindTag(fb, NetworkingTags::PlayersTeamsColor), nullptr);
    ASSERT_FALSE(fbad.empty());
    EXPECT_EQ(fbad.back().code, ControlCode::Bye);
    EXPECT_EQ(server.Core().Clients(), 2u);
    EXPECT_EQ(server.Core().RoomCount(), 1u);

    // A closed socket ends its player's room; the other hears 123.
    b.socket.close();
    // The server learns of the close only when it is polled.
    pump();
    EXPECT_NE(FindTag(fa, NetworkingTags::OnPlayerLeaveRoom), nullptr);
    EXPECT_EQ(server.Core().RoomCount(), 0u);
    server.Stop();
    // Leaves only what arrives after Stop in fa.
    fa.clear();
    bool closed = false;
    for (int i = 0; i < 50 && !closed; ++i) {
        // Polling goes on after Stop because the last frames and the close still have to reach the
        // client.
        io.poll();
        closed = a.Pump(fa);
    }
    EXPECT_TRUE(closed);
    // The check must come first: the size is unsigned, so size() - 2 would wrap around on a
    // shorter list. Leaving the room has to be announced before Bye, the final frame.
    ASSERT_GE(fa.size(), 2u);
    EXPECT_EQ(fa[fa.size() - 2].tag, uint16_t(NetworkingTags::OnLeaveRoom));
    EXPECT_EQ(fa.back().code, ControlCode::Bye);
}

TEST(AsioGameServer, ABusyPortIsReported) {
    asio::io_context io;
    GameServer::ServerOptions o;
    o.ticketKey = KEY;
    GameServer::AsioGameServer first(io, o, [] { return 0.0; }, nullptr);
    std::string why;
    ASSERT_TRUE(first.Start("127.0.0.1", 0, 0, &why));
    GameServer::AsioGameServer second(io, o, [] { return 0.0; }, nullptr);
    // TCP gets a free port again, so only the UDP port taken by the first server can make this
    // fail, and the message has to say so.
    EXPECT_FALSE(second.Start("127.0.0.1", 0, first.UdpPort(), &why));
    EXPECT_NE(why.find("UDP port"), std::string::npos);
    // A malformed address is reported through the return value too, not by an exception.
    EXPECT_FALSE(second.Start("not-an-address", 0, 0, &why));
}

}  // namespace
}  // namespace gstest
