/*
 * Drives the connection manager against a loopback peer and compares the text events it raises
 * with the expected sequence. An attempt runs from Connect through the peer's welcome, the ticket
 * and the tag 0 request to the answer, with a 5 s time-out counting from Connect until an accepted
 * answer stops it. Pump waits for a condition, Settle lets pending work finish, and StepSeconds
 * moves time forward so that time-outs fall due. Several tests therefore settle or step on after
 * the expected event, to catch a second or late one. Later tests cover malformed frames, split
 * reads, refused sends and datagrams.
 */
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>

#include "platform/realtime/NetService.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/WireTestSupport.h"

using namespace onlinetest;
using namespace GameServer::Shared;
using realtime::ControlCode;
using realtime::ConnectionState;
using Bytes = std::vector<uint8_t>;

namespace {

// The event text holds the connection id, the status and the message. The 7 is the id the peer
// hands out; a refusal raised locally, before any request goes out, carries 0.
constexpr const char* ACCEPTED = "connected 7 Accepted Accepted";
constexpr const char* DISCONNECT = "disconnect BOT";

// A free port that nothing listens on.
uint16_t ClosedPort() {
    // Port 0 makes the system pick a free port. The acceptor closes when the function returns, so
    // a connection to that number finds no listener.
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
    return a.local_endpoint().port();
}

using ConnectionHandshake = OnlineTest;

TEST_F(ConnectionHandshake, SendsTicketThenTagZeroWithIdNameAndAvatar) {
    LoopbackPeer peer;
    ASSERT_TRUE(ConnectAccepted(peer));
    EXPECT_TRUE(manager->IsConnected());
    ASSERT_TRUE(manager->LocalWebPlayer().has_value());
    EXPECT_EQ(manager->ConnectionID(), 7);
    EXPECT_EQ(manager->BackendID(), "backend-1");
    EXPECT_EQ(manager->Avatar()->hat, "chapeu");

    // The client's acceptance event doesn't prove that the peer has recorded every frame, so the
    // frames are examined after tag 0 has been counted.
    ASSERT_TRUE(Pump([&] { return peer.CountTag(0) == 1; }));
    const auto& frames = peer.Received();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, ControlCode::Ticket) << "the ticket goes before tag 0";
    EXPECT_EQ(peer.Ticket().value_or("?"), "tkt");
    FirstConnectionRequestData request;
    ASSERT_TRUE(realtime::NetMessage::Received(0, frames[1].body).Read(request));
    EXPECT_EQ(request.BackendID, "backend-1");
    EXPECT_EQ(request.Name, "Ana");
    EXPECT_EQ(request.PlayerAvatar.Hat, "chapeu");

    // An accepted handshake stops the time-out.
    StepSeconds(12);
    EXPECT_EQ(events, std::vector<std::string>{ACCEPTED});
    EXPECT_TRUE(manager->IsConnected());
}

TEST_F(ConnectionHandshake, EmptyTicketWhenTheBackendGaveNone) {
    LoopbackPeer peer;
    ConnectTo(peer, "");
    // Ticket() is optional, so this waits for a ticket frame to arrive; an empty ticket is still
    // sent, not left out.
    ASSERT_TRUE(Pump([&] { return peer.Ticket().has_value(); }));
    EXPECT_EQ(*peer.Ticket(), "");
}

TEST_F(ConnectionHandshake, ConnectionIdBeforeAnyConnectionIsZeroWithAWarning) {
    EXPECT_EQ(manager->ConnectionID(), 0);
    EXPECT_TRUE(log.Contains("ConnectionID asked before any connection"));
    EXPECT_EQ(manager->BackendID(), "");
    EXPECT_EQ(manager->Avatar(), nullptr);
}

// Outcome of one way of calling Connect: the events at once, and those 6 s later.
struct ConnectCase {
    // Becomes the last part of the test's name, where googletest accepts only letters, digits and
    // underscores, and must be unique in its table.
    const char* name;
    enum Setup { Normal, BadHost, TcpPort0, TcpPortHigh, UdpPortHigh, NoListener, Denied, Never, Late } setup;
    std::vector<std::string> first;
    std::vector<std::string> afterTimeout;
};

class ConnectOutcomes : public OnlineTest, public testing::WithParamInterface<ConnectCase> {};

// Makes one Connect call per row, checks the events that come at once, then passes the time-out
// and checks that exactly the row's later events were added.
TEST_P(ConnectOutcomes, RaiseTheEventsOfTheTable) {
    const ConnectCase& c = GetParam();
    LoopbackPeer::Options o;
    if (c.setup == ConnectCase::Denied) o.answer = LoopbackPeer::Answer::Denied;
    if (c.setup == ConnectCase::Never) o.answer = LoopbackPeer::Answer::Never;
    if (c.setup == ConnectCase::Late) o.answer = LoopbackPeer::Answer::Late;
    LoopbackPeer peer(o);
    ::PlayerAvatar avatar;
    switch (c.setup) {
        case ConnectCase::BadHost: manager->Connect("localhost", peer.TcpPort(), peer.UdpPort(), "b", "n", avatar); break;
        case ConnectCase::TcpPort0: manager->Connect("127.0.0.1", 0, peer.UdpPort(), "b", "n", avatar); break;
        case ConnectCase::TcpPortHigh: manager->Connect("127.0.0.1", 65536, peer.UdpPort(), "b", "n", avatar); break;
        // This row passes -1, so it covers a port below the valid range, while the TCP rows cover
        // 0 and 65536.
        case ConnectCase::UdpPortHigh: manager->Connect("127.0.0.1", peer.TcpPort(), -1, "b", "n", avatar); break;
        case ConnectCase::NoListener: manager->Connect("127.0.0.1", ClosedPort(), peer.UdpPort(), "b", "n", avatar); break;
        default: ConnectTo(peer);
    }
    // Never and Late expect no first event, so the size check is true from the start. They wait
    // for tag 0 to reach the peer instead, otherwise the time would be stepped before the request
    // was out.
    Pump([&] { return events.size() >= c.first.size() && ((c.setup != ConnectCase::Never && c.setup != ConnectCase::Late) || peer.CountTag(0) > 0); });
    Settle();
    EXPECT_EQ(events, c.first);
    EXPECT_FALSE(manager->IsConnected() && c.setup == ConnectCase::Denied) << "a refusal disconnects at once";
    // 5.5 s is past the 5 s limit, so the attempt has already ended when this acceptance is sent,
    // and no connected event may follow.
    if (c.setup == ConnectCase::Late) {
        StepSeconds(5.5);
        peer.SendAnswer(FirstConnectionStatus::Accepted);
        Settle();
    }
    // For the other rows these 6 s carry a time-out still counting past its 5 s. The accepted row
    // must come through with no extra event.
    StepSeconds(6);
    Settle();
    auto all = c.first;
    all.insert(all.end(), c.afterTimeout.begin(), c.afterTimeout.end());
    EXPECT_EQ(events, all);
    EXPECT_FALSE(manager->IsConnected() && c.setup != ConnectCase::Normal);
    EXPECT_EQ(manager->Client()->State() == ConnectionState::Connected, c.setup == ConnectCase::Normal);
}

// Arguments refused up front give "failed" and nothing later. A refused transport or a denied
// request belongs to an attempt already under way, whose time-out still raises a disconnect about
// 5 s after Connect.
INSTANTIATE_TEST_SUITE_P(
    Connect, ConnectOutcomes,
    testing::Values(ConnectCase{"accepted", ConnectCase::Normal, {ACCEPTED}, {}},
                    ConnectCase{"host_name_no_lookup", ConnectCase::BadHost, {"failed"}, {}},
                    ConnectCase{"tcp_port_0", ConnectCase::TcpPort0, {"failed"}, {}},
                    ConnectCase{"tcp_port_65536", ConnectCase::TcpPortHigh, {"failed"}, {}},
                    ConnectCase{"udp_port_negative", ConnectCase::UdpPortHigh, {"failed"}, {}},
                    ConnectCase{"transport_refused", ConnectCase::NoListener, {"failed"}, {DISCONNECT}},
                    ConnectCase{"denied", ConnectCase::Denied, {"connected 7 Denied Connection denied"}, {DISCONNECT}},
                    ConnectCase{"never_answered", ConnectCase::Never, {}, {DISCONNECT}},
                    ConnectCase{"accepted_after_5s", ConnectCase::Late, {}, {DISCONNECT}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionHandshake, ConnectWhileConnectingOrConnectedIsRefusedWithoutTouchingTheConnection) {
    LoopbackPeer peer;
    ConnectTo(peer);
    // The second call comes before any network work has been pumped, so its refusal is raised
    // inside Connect itself, ahead of the first attempt's acceptance.
    ConnectTo(peer);
    EXPECT_EQ(events, std::vector<std::string>{"connected 0 Denied Already connecting"});
    ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], ACCEPTED);
    ConnectTo(peer);
    EXPECT_EQ(events.back(), "connected 0 Denied Already connected");
    Settle();
    EXPECT_TRUE(manager->IsConnected());
    // One accepted socket shows that neither refused call opened a connection of its own.
    EXPECT_EQ(peer.Accepted(), 1);
}

TEST_F(ConnectionHandshake, ServerLeaveRoomDisconnectsOnce) {
    LoopbackPeer peer;
    ASSERT_TRUE(ConnectAccepted(peer));
    peer.SendGame(uint16_t(NetworkingTags::OnLeaveRoom));
    ASSERT_TRUE(Pump([&] { return !manager->IsConnected(); }));
    Settle();
    EXPECT_EQ(Count(DISCONNECT), 1);
    ASSERT_TRUE(Pump([&] { return peer.SawControl(ControlCode::Bye); }));
}

// Disconnect raises its event without looking at the state, so listeners must cope with a
// disconnect that no connect came before.
TEST_F(ConnectionHandshake, DisconnectWhileNotConnectedStillRaisesTheEvent) {
    manager->Disconnect();
    EXPECT_EQ(events, std::vector<std::string>{DISCONNECT});
}

// Our own disconnect: one OnDisconnect, a BYE to the server, and nothing later from the
// transport; in the states before acceptance the time-out still ends the attempt at 5 s.
struct DisconnectCase {
    const char* name;
    // The order matters: the test compares with <= AwaitingAnswer to pick the states whose
    // time-out is still counting.
    enum State { Connecting, AwaitingAnswer, Accepted, InRoom } state;
};

class DisconnectInEachState : public OnlineTest, public testing::WithParamInterface<DisconnectCase> {};

// Brings the connection to the state under test, disconnects, then lets the peer send a welcome
// and an answer that must have no effect.
TEST_P(DisconnectInEachState, OneEventAndNoLateCompletion) {
    const auto s = GetParam().state;
    LoopbackPeer::Options o;
    // Without a welcome the client stays in Connecting even though the socket is open; with a
    // welcome but no answer it stays waiting after tag 0.
    o.welcome = s != DisconnectCase::Connecting;
    o.answer = s == DisconnectCase::AwaitingAnswer ? LoopbackPeer::Answer::Never : LoopbackPeer::Answer::Accepted;
    LoopbackPeer peer(o);
    ConnectTo(peer);
    if (s == DisconnectCase::Connecting) {
        ASSERT_TRUE(Pump([&] { return peer.HasConnection(); }));
    } else if (s == DisconnectCase::AwaitingAnswer) {
        ASSERT_TRUE(Pump([&] { return peer.CountTag(0) == 1; }));
    } else {
        ASSERT_TRUE(Pump([&] { return events.size() == 1; }));
    }
    if (s == DisconnectCase::InRoom) {
        JoinRoomResponse r;
        r.acepted = true;
        r.roomSceneName = "sala";
        peer.SendGame(NetworkingTags::LobbyJoinRoomAccepted, r);
        Settle();
    }
    // Counting from here leaves out whatever events reaching the state has raised.
    const size_t before = events.size();
    manager->Disconnect();
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_EQ(manager->Client()->State(), ConnectionState::Disconnected);
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back(), DISCONNECT);
    // The peer welcomes late or answers now: none of it reaches the game.
    peer.SendWelcome(7);
    peer.SendAnswer(FirstConnectionStatus::Accepted);
    Settle();
    EXPECT_EQ(events.size(), before + 1);
    // In Connecting the peer has sent no welcome yet, so no BYE is expected there.
    if (s != DisconnectCase::Connecting) {
        EXPECT_TRUE(Pump([&] { return peer.SawControl(ControlCode::Bye); })) << "a BYE before closing";
    }
    StepSeconds(6);
    Settle();
    // Disconnect doesn't cancel the time-out. From Connecting the count goes from 0 to 1 at once
    // and to 2 after the time-out; from Accepted it goes from 1 to 2 and stays there.
    const size_t timeouts = s <= DisconnectCase::AwaitingAnswer ? 1 : 0;
    EXPECT_EQ(events.size(), before + 1 + timeouts);
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_EQ(Count("failed"), 0);
}

INSTANTIATE_TEST_SUITE_P(States, DisconnectInEachState,
                         testing::Values(DisconnectCase{"Connecting", DisconnectCase::Connecting},
                                         DisconnectCase{"AwaitingAnswer", DisconnectCase::AwaitingAnswer},
                                         DisconnectCase{"Accepted", DisconnectCase::Accepted},
                                         DisconnectCase{"InRoom", DisconnectCase::InRoom}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first Connect is at 0 s and the second at 2 s, so their time-outs fall at 5 s and 7 s. The
// steps stop at 5.1 s and 7.1 s, just after each one, and each adds a disconnect to the one raised
// by hand.
TEST_F(ConnectionHandshake, EachAttemptKeepsItsOwnTimeOutUntilAnAcceptedAnswer) {
    LoopbackPeer::Options o;
    o.answer = LoopbackPeer::Answer::Never;
    LoopbackPeer peer(o);
    ConnectTo(peer);
    ASSERT_TRUE(Pump([&] { return peer.CountTag(0) == 1; }));
    StepSeconds(2);
    manager->Disconnect();
    ConnectTo(peer);
    ASSERT_TRUE(Pump([&] { return peer.CountTag(0) == 2; }));
    EXPECT_EQ(events, std::vector<std::string>{DISCONNECT});
    StepSeconds(3.1);  // 5 s after the first Connect: its time-out ends the second attempt too
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{DISCONNECT, DISCONNECT}));
    EXPECT_FALSE(manager->IsConnected());
    StepSeconds(2);  // the second attempt's own time-out
    Settle();
    EXPECT_EQ(Count(DISCONNECT), 3);

    // An accepted answer stops every time-out still counting.
    events.clear();
    ConnectTo(peer);
    ASSERT_TRUE(Pump([&] { return peer.CountTag(0) == 3; }));
    manager->Disconnect();
    // The script is changed on the running peer, so the next request is accepted while the
    // time-out of the attempt just dropped is still counting.
    peer.Script().answer = LoopbackPeer::Answer::Accepted;
    ASSERT_TRUE(ConnectAccepted(peer));
    StepSeconds(12);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{DISCONNECT, ACCEPTED}));
    EXPECT_TRUE(manager->IsConnected());
}

TEST_F(ConnectionHandshake, TheTimeOutAbortsAnAttemptStillConnecting) {
    LoopbackPeer::Options o;
    // The socket opens but no welcome comes, so the transport itself is still connecting when the
    // time-out strikes.
    o.welcome = false;
    LoopbackPeer peer(o);
    ConnectTo(peer);
    ASSERT_TRUE(Pump([&] { return peer.HasConnection(); }));
    StepSeconds(5.1);
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{DISCONNECT});
    EXPECT_EQ(manager->Client()->State(), ConnectionState::Disconnected);
    peer.SendWelcome(7);
    peer.SendAnswer(FirstConnectionStatus::Accepted);
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{DISCONNECT}) << "the aborted attempt completes into nothing";
    EXPECT_FALSE(manager->IsConnected());
}

// Ends a connection in three ways and reconnects the same manager each time. A handler left bound
// from the first attempt would show up as a doubled event.
TEST_F(ConnectionHandshake, AReconnectAfterAnyEndHandlesEachMessageOnce) {
    enum End { Refusal, PeerDrop, TimeOut };
    for (End end : {Refusal, PeerDrop, TimeOut}) {
        SCOPED_TRACE(int(end));
        events.clear();
        LoopbackPeer::Options o;
        o.answer = end == Refusal ? LoopbackPeer::Answer::Denied
                   : end == TimeOut ? LoopbackPeer::Answer::Never
                                    : LoopbackPeer::Answer::Accepted;
        LoopbackPeer peer(o);
        ConnectTo(peer);
        if (end == TimeOut) {
            ASSERT_TRUE(Pump([&] { return peer.CountTag(0) == 1; }));
            StepSeconds(5.1);
        }
        ASSERT_TRUE(Pump([&] { return !events.empty(); }));
        // A drop needs an accepted connection first, so the events are the acceptance and then the
        // disconnect.
        if (end == PeerDrop) {
            peer.Close();
            ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
        }
        Settle();
        // Reconnect at once (before a refusal's time-out): the accepted answer stops it.
        peer.Script().answer = LoopbackPeer::Answer::Accepted;
        const size_t before = events.size();
        ConnectTo(peer);
        ASSERT_TRUE(Pump([&] { return events.size() > before; }));
        Settle();
        EXPECT_EQ(Count(ACCEPTED), end == PeerDrop ? 2 : 1) << "one handler bound, one OnConnected per answer";
        peer.SendGame(uint16_t(NetworkingTags::OnLeaveRoom));
        ASSERT_TRUE(Pump([&] { return !manager->IsConnected(); }));
        StepSeconds(6);
        Settle();
        // After a refusal the new acceptance stops the old time-out, leaving just the disconnect
        // from OnLeaveRoom. A peer drop or a time-out has already added one of its own, which
        // makes 2.
        EXPECT_EQ(Count(DISCONNECT), end == Refusal ? 1 : 2);
    }
}

TEST_F(ConnectionHandshake, ADestroyedManagerGetsNoCallback) {
    LoopbackPeer peer;
    ConnectTo(peer);
    // The manager goes while its attempt is in flight, so both the peer's answer and the 5 s
    // time-out come due after it is gone.
    engine::Destroy(manager->gameObject());
    Settle();
    StepSeconds(6);
    Settle();
    EXPECT_TRUE(events.empty());
}

// Bytes the server may send once the handshake is accepted: each bad one ends the
// connection with exactly one OnDisconnect.
struct BadStream {
    const char* name;
    Bytes bytes;
};

class BadStreams : public OnlineTest, public testing::WithParamInterface<BadStream> {};

// The stream is sent raw after a normal handshake, so only the acceptance comes before the
// disconnect. Stepping 6 s more shows that no second event follows, and the peer must also see the
// client end the connection.
TEST_P(BadStreams, DisconnectWithOneEvent) {
    LoopbackPeer peer;
    ASSERT_TRUE(ConnectAccepted(peer));
    peer.SendRaw(GetParam().bytes);
    ASSERT_TRUE(Pump([&] { return !manager->IsConnected(); }));
    StepSeconds(6);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{ACCEPTED, DISCONNECT}));
    EXPECT_TRUE(Pump([&] { return peer.ClientEnded(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BadStreams,
    testing::Values(BadStream{"empty", {0, 0, 0, 0}}, BadStream{"oversized_65540", {0, 1, 0, 4, 0, 0, 1}},
                    BadStream{"unknown_kind", {0, 0, 0, 3, 9, 0, 1}},
                    BadStream{"garbage", {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'}},
                    BadStream{"tagless", {0, 0, 0, 1, 0}}, BadStream{"unknown_control", {0, 0, 0, 2, 1, 9}},
                    BadStream{"second_welcome", {0, 0, 0, 4, 1, 1, 0, 8}},
                    BadStream{"ticket_to_the_client", {0, 0, 0, 4, 1, 5, 0, 0}},
                    BadStream{"bye", {0, 0, 0, 2, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A game message is not valid before the welcome, so the attempt fails at once. Its time-out keeps
// counting and still raises the disconnect later.
TEST_F(ConnectionHandshake, AGameMessageBeforeWelcomeFailsTheAttempt) {
    LoopbackPeer::Options o;
    o.welcome = false;
    LoopbackPeer peer(o);
    ConnectTo(peer);
    ASSERT_TRUE(Pump([&] { return peer.HasConnection(); }));
    peer.SendGame(uint16_t(NetworkingTags::OnEnterRoom), {0, 0, 0, 0});
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    StepSeconds(6);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"failed", DISCONNECT}));
}

TEST_F(ConnectionHandshake, FramesSplitAtEveryByteOrManyPerRead) {
    for (bool oneByteAtATime : {true, false}) {
        SCOPED_TRACE(oneByteAtATime ? "split at every byte" : "all in one write");
        events.clear();
        LoopbackPeer::Options o;
        // The peer sends neither welcome nor answer by itself, because the stream built below
        // holds both and the test controls how it is cut.
        o.welcome = false;
        o.answer = LoopbackPeer::Answer::Never;
        LoopbackPeer peer(o);
        std::vector<uint16_t> tags;
        auto link = manager->Client()->MessageReceived.Add([&](const realtime::NetMessage& m) { tags.push_back(m.Tag()); });
        ConnectTo(peer);
        ASSERT_TRUE(Pump([&] { return peer.HasConnection(); }));
        Bytes stream = realtime::EncodeWelcome(7);
        // The tag 1 frame plays the server's accepted answer, which is why the events end with an
        // acceptance although the peer is set to Never. The last frame has an empty body.
        for (auto& f : {realtime::EncodeGameFrame(1, Bytes{0, 7, 0}), realtime::EncodeGameFrame(204, Bytes{1, 2, 3}),
                        realtime::EncodeGameFrame(914, {})})
            stream.insert(stream.end(), f.begin(), f.end());
        if (oneByteAtATime) {
            for (uint8_t b : stream) {
                peer.SendRaw({b});
                // Settling after each byte lets the client read it alone, so the frames are cut at
                // every possible place, inside the length and the body alike.
                Settle();
            }
        } else {
            peer.SendRaw(stream);
        }
        ASSERT_TRUE(Pump([&] { return tags.size() == 3; }));
        EXPECT_EQ(tags, (std::vector<uint16_t>{1, 204, 914}));
        EXPECT_EQ(events, std::vector<std::string>{ACCEPTED});
        // The handler writes to this pass's own list, and the next pass adds another one.
        link.Disconnect();
        // The next pass connects again, which would be refused while this connection is up. The
        // event raised here is cleared at the top of the loop.
        manager->Disconnect();
    }
}

TEST_F(ConnectionHandshake, SendsWhileDisconnectedOrRefusedLeaveNothing) {
    LoopbackPeer peer;
    auto* client = manager->Client();
    EXPECT_FALSE(client->SendMessage(realtime::NetMessage(914), realtime::DeliveryMode::Reliable));
    EXPECT_TRUE(log.Contains("send of tag 914 while disconnected"));
    ASSERT_TRUE(ConnectAccepted(peer));
    GameServer::Shared::PlayersTeamsColor tooMany;
    // A list of 256 players is refused when its message is sent, and the connection stays usable
    // for the sends after it.
    tooMany.Players.assign(256, GameServer::Shared::PlayerTeamColor(1, GameServer::Shared::TeamColor::Blue));
    EXPECT_FALSE(client->SendMessage(realtime::NetMessage(202, tooMany), realtime::DeliveryMode::Reliable));
    realtime::PayloadWriter big;
    // One byte over the limit, the smallest payload that must be refused.
    big.WriteRaw(Bytes(realtime::MAX_PAYLOAD_BYTES + 1, 0).data(), realtime::MAX_PAYLOAD_BYTES + 1);
    EXPECT_FALSE(client->SendMessage(realtime::NetMessage(216, std::move(big)), realtime::DeliveryMode::Reliable));
    // This valid message goes last on the ordered reliable channel. Once it has arrived, anything
    // sent before it would have arrived too, so the zero counts for 202 and 216 mean something.
    EXPECT_TRUE(client->SendMessage(realtime::NetMessage(203), realtime::DeliveryMode::Reliable));
    ASSERT_TRUE(Pump([&] { return peer.CountTag(203) == 1; }));
    EXPECT_EQ(peer.CountTag(202), 0);
    EXPECT_EQ(peer.CountTag(216), 0);
}

TEST_F(ConnectionHandshake, UnreliableGoesByUdpAndForeignDatagramsAreDropped) {
    LoopbackPeer peer;
    std::vector<uint16_t> tags;
    auto link = manager->Client()->MessageReceived.Add([&](const realtime::NetMessage& m) { tags.push_back(m.Tag()); });
    ASSERT_TRUE(ConnectAccepted(peer));
    // The handler was added before the handshake and has recorded its messages, so they are
    // cleared to leave just what comes by datagram.
    tags.clear();
    ASSERT_TRUE(Pump([&] { return !peer.ReceivedDatagrams().empty(); }));
    EXPECT_EQ(peer.ReceivedDatagrams()[0].code, ControlCode::Hello);
    EXPECT_EQ(peer.ReceivedDatagrams()[0].clientId, 7);
    EXPECT_TRUE(manager->Client()->SendMessage(realtime::NetMessage(212), realtime::DeliveryMode::Unreliable));
    ASSERT_TRUE(Pump([&] { return peer.ReceivedDatagrams().size() == 2; }));
    EXPECT_EQ(peer.ReceivedDatagrams()[1].tag, 212);
    EXPECT_EQ(peer.ReceivedDatagrams()[1].clientId, 7);
    // The three datagrams to be dropped go first and the good one last, so its arrival gives the
    // others time to show up as extra tags.
    peer.SendDatagram(realtime::EncodeGameDatagram(8, 204, {}));   // another client's id
    peer.SendDatagram({0, 7, 5});                                  // unknown kind
    // The client id is right here, so the sender's address is the one thing that can rule it out.
    peer.SendDatagramFromElsewhere(realtime::EncodeGameDatagram(7, 206, {}));  // not the server
    peer.SendDatagram(realtime::EncodeGameDatagram(7, 205, {}));
    ASSERT_TRUE(Pump([&] { return !tags.empty(); }));
    Settle();
    EXPECT_EQ(tags, std::vector<uint16_t>{205});
    // Datagrams already pass in both directions before this. UdpReady() turns true on the server's
    // control message, not on the traffic seen so far.
    peer.SendControl(ControlCode::UdpReady);
    ASSERT_TRUE(Pump([&] { return manager->Client()->UdpReady(); }));
}

}  // namespace
