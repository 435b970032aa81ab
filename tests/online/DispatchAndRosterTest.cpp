/*
 * Tests message handling on three levels: the order and edge cases of a MessageDifuser walk, the
 * player roster that listens on it, and remote calls routed to components. Dispatch tests push
 * messages straight into the dispatcher, while Roster tests send them from a LoopbackPeer over a
 * connection and run frames until they land. The Roster and RemoteCalls fixtures create
 * components, set their public fields and only then Step, because Start works with those fields.
 * Calls are recorded as strings in a vector, so one comparison checks who ran, how often and in
 * what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "online/NetworkObjectView.h"
#include "online/RoomConnectManager.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/WireTestSupport.h"

using namespace onlinetest;
using namespace GameServer::Shared;
using GameClient::IMessageListener;
using GameClient::MessageDifuser;
using Multiplayer::MultiplayerManager;
using realtime::NetMessage;
using Bytes = std::vector<uint8_t>;

namespace {

// A listener that writes its name for each message and may act from inside the walk.
class Listener : public engine::Component, public IMessageListener {
public:
    std::string name;
    std::vector<GameClient::NetworkingTags> tags;
    // Written without a null check, so it must be set before the first message arrives; Make
    // points it at the fixture's vector.
    std::vector<std::string>* calls = nullptr;
    // Runs after the name is recorded, so a listener that throws, removes itself or destroys
    // another still appears in calls.
    std::function<void(const NetMessage&)> action;

    const std::vector<GameClient::NetworkingTags>& TagsToListen() const override { return tags; }
    void OnMessage(const NetMessage& m, GameClient::NetworkingTags) override {
        calls->push_back(name);
        if (action) action(m);
    }
};

// Exercises the dispatcher with no connection: Make builds listeners, Send delivers one message
// and calls holds the names in the order they were reached.
class Dispatch : public testsupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        difuser = engine::GameObject::Create("Difuser")->AddComponent<MessageDifuser>();
    }
    // Does not register the listener; each test does that itself, since the number and order of
    // registrations are what is tested. The default tag is the one that Send(204) reaches.
    Listener* Make(const std::string& name, std::vector<GameClient::NetworkingTags> tags = {NetworkingTags::ReliableGameUpdateOne}) {
        auto* l = engine::GameObject::Create(name)->AddComponent<Listener>();
        l->name = name;
        l->tags = std::move(tags);
        l->calls = &calls;
        return l;
    }
    // Dispatches in the same call, with no frame in between, so calls is complete when this
    // returns.
    void Send(uint16_t tag, Bytes payload = {}) { difuser->Dispatch(NetMessage::Received(tag, std::move(payload))); }

    MessageDifuser* difuser = nullptr;
    std::vector<std::string> calls;
};

// Each case arranges up to three listeners, sends one message and compares the names called. The
// table fixes what happens when the listener list changes, or a listener fails, while the walk is
// under way.
TEST_F(Dispatch, WalkRules) {
    struct Case {
        const char* name;
        // Receives the fixture and listeners A, B and C, registers those it needs and sets their
        // actions before the message goes out.
        std::function<void(Dispatch&, Listener*, Listener*, Listener*)> arrange;
        std::vector<std::string> expected;
    } cases[] = {
        {"registration order", [](Dispatch& t, Listener* a, Listener* b, Listener*) { t.difuser->AddListener(a), t.difuser->AddListener(b); },
         {"A", "B"}},
        {"twice registered, twice called", [](Dispatch& t, Listener* a, Listener*, Listener*) { t.difuser->AddListener(a), t.difuser->AddListener(a); },
         {"A", "A"}},
        {"one removal takes one registration",
         [](Dispatch& t, Listener* a, Listener*, Listener*) {
             // Two registrations minus one removal leave one, so A is called once. A removal that
             // took out every match would leave the list empty.
             t.difuser->AddListener(a), t.difuser->AddListener(a), t.difuser->RemoveListener(a);
         },
         {"A"}},
        {"a listener removing itself skips the next for this message",
         [](Dispatch& t, Listener* a, Listener* b, Listener* c) {
             // With A, B, C at positions 0, 1, 2, removing A moves B to 0 and C to 1. The walk
             // goes on at position 1, so it reaches C and B misses this message.
             a->action = [&t, a](const NetMessage&) { t.difuser->RemoveListener(a); };
             t.difuser->AddListener(a), t.difuser->AddListener(b), t.difuser->AddListener(c);
         },
         {"A", "C"}},
        {"a listener added during the walk is called in it",
         [](Dispatch& t, Listener* a, Listener* b, Listener*) {
             // B is registered while A is being called and is still expected in the same walk, so
             // the walk has to see the list as it grows, not a copy taken at the start.
             a->action = [&t, b](const NetMessage&) { t.difuser->AddListener(b); };
             t.difuser->AddListener(a);
         },
         {"A", "B"}},
        {"a destroyed listener is skipped",
         [](Dispatch& t, Listener* a, Listener* b, Listener*) {
             t.difuser->AddListener(a), t.difuser->AddListener(b);
             // A is destroyed but never unregistered, so the dispatcher still has its entry when
             // the message comes and must pass over it.
             engine::Destroy(a->gameObject());
         },
         {"B"}},
        {"a listener destroyed during the walk is skipped",
         [](Dispatch& t, Listener* a, Listener* b, Listener* c) {
             // Unlike a removal, destroying B leaves the positions of the others alone, so only B
             // is skipped and C is still called.
             a->action = [b](const NetMessage&) { engine::Destroy(b->gameObject()); };
             t.difuser->AddListener(a), t.difuser->AddListener(b), t.difuser->AddListener(c);
         },
         {"A", "C"}},
        {"a failing listener ends the walk",
         [](Dispatch& t, Listener* a, Listener* b, Listener*) {
             // Send has no try block around it, so the exception must be caught inside the
             // dispatcher. B is not called after it.
             a->action = [](const NetMessage&) { throw std::runtime_error("boom"); };
             t.difuser->AddListener(a), t.difuser->AddListener(b);
         },
         {"A"}},
        {"a malformed payload ends the walk",
         [](Dispatch& t, Listener* a, Listener* b, Listener*) {
             // The payload of three bytes does not parse as a Timer. The listener ignores the
             // result of Read, yet the walk is expected to stop before B.
             a->action = [](const NetMessage& m) {
                 Timer tm;
                 m.Read(tm);
             };
             t.difuser->AddListener(a), t.difuser->AddListener(b);
         },
         {"A"}},
        {"an empty tag list changes nothing",
         [](Dispatch& t, Listener* a, Listener*, Listener*) {
             // Cleared before AddListener, so there is no tag to register under and the message
             // reaches nobody.
             a->tags.clear();
             t.difuser->AddListener(a);
         },
         {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        auto* a = Make("A");
        auto* b = Make("B");
        auto* cc = Make("C");
        // Listeners are new for each case, so an action set by one case cannot leak into the next.
        c.arrange(*this, a, b, cc);
        Send(204, {1, 2, 3});  // three bytes: not a Timer
        EXPECT_EQ(calls, c.expected) << c.name;
        // Three removals per listener cover the double registrations above, and surplus removals
        // must do no harm. The HasTag check then proves that the next case starts with an empty
        // list.
        for (auto* l : {a, b, cc})
            for (int i = 0; i < 3; ++i) difuser->RemoveListener(l);
        EXPECT_FALSE(difuser->HasTag(NetworkingTags::ReliableGameUpdateOne));
        // The frame comes after the removals because some cases destroyed a listener whose pointer
        // the loop above still uses.
        Step();
    }
    // Both failure cases must leave a log line that names the tag; the log is read once here,
    // after all cases have run.
    EXPECT_TRUE(log.Contains("listener of ReliableGameUpdateOne failed: boom"));
    EXPECT_TRUE(log.Contains("malformed message ReliableGameUpdateOne dropped"));
}

// A tag counts as present only while somebody listens to it. Sending to a tag without listeners is
// allowed and calls nobody.
TEST_F(Dispatch, RemovingTheLastListenerDropsTheTag) {
    auto* a = Make("A");
    difuser->AddListener(a);
    EXPECT_TRUE(difuser->HasTag(NetworkingTags::ReliableGameUpdateOne));
    difuser->RemoveListener(a);
    EXPECT_FALSE(difuser->HasTag(NetworkingTags::ReliableGameUpdateOne));
    Send(204);
    EXPECT_TRUE(calls.empty());
}

// The roster, the dispatcher and the connection together, against the peer.
class Roster : public OnlineTest {
public:
    void SetUp() override {
        OnlineTest::SetUp();
        auto* go = engine::GameObject::Create("Roster");
        difuser = go->AddComponent<MessageDifuser>();
        roster = go->AddComponent<MultiplayerManager>();
        // Has to be set before the Step below, where the roster starts and binds.
        roster->messageDifuser = difuser;
        Step();  // Start: bind to the connection
    }
    // Connects, gets a room name from the join response and then receives two players. Player 7 is
    // the local one, so a list of exactly two, Ana and Bia, also means that Ana was not added a
    // second time. Returns false if the connection or the list does not come about in time.
    bool Join(LoopbackPeer& peer) {
        if (!ConnectAccepted(peer)) return false;
        JoinRoomResponse r;
        r.acepted = true;
        r.roomSceneName = "sala-1";
        peer.SendGame(NetworkingTags::LobbyJoinRoomAccepted, r);
        PlayerSpawnMessage m;
        m.PlayersToSpawn = {Spawn(7, "backend-1", "Ana"), Spawn(9, "backend-2", "Bia")};
        peer.SendGame(NetworkingTags::OnEnterRoom, m);
        return Pump([&] { return roster->GetWebPlayers().size() == 2; });
    }
    static PlayerSpawnData Spawn(uint16_t id, const std::string& backend, const std::string& name) {
        return wiretest::SpawnOf(id, backend, name);
    }
    // Sends a message and waits until the roster's dispatcher handled it.
    void Deliver(LoopbackPeer& peer, uint16_t tag, const Bytes& payload) {
        // Only log lines after this point count, so an earlier message with the same tag cannot
        // end the wait too soon.
        const size_t before = log.Lines().size();
        peer.SendGame(tag, payload);
        // The handling is recognised by a log line that starts with the roster's prefix and the
        // tag name. Waiting for it matters most where a message changes nothing, as there is no
        // other sign that it was processed.
        Pump([&] {
            for (size_t i = before; i < log.Lines().size(); ++i)
                if (log.Lines()[i].text.rfind("MultiplayerManager : " + TagName(tag), 0) == 0) return true;
            return false;
        });
    }
    template <class T>
    void Deliver(LoopbackPeer& peer, NetworkingTags tag, const T& record) {
        // Serializes the record and hands the bytes to the overload above, which table cases also
        // call directly with handwritten payloads.
        realtime::PayloadWriter w;
        record.Serialize(w);
        Deliver(peer, uint16_t(tag), w.Bytes());
    }
    // Keeps the roster's own order, so comparing with a list also checks that the local player
    // comes first.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& p : roster->GetWebPlayers()) n.push_back(p.PlayerName());
        return n;
    }

    MessageDifuser* difuser = nullptr;
    MultiplayerManager* roster = nullptr;
};

TEST_F(Roster, EnterRoomListsTheLocalPlayerFirstAndNeverInTheMaps) {
    LoopbackPeer peer;
    ASSERT_TRUE(Join(peer));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ana", "Bia"}));
    EXPECT_EQ(roster->GetRoomName(), "sala-1");
    // Players can be looked up by connection id or by backend id, and the local player is found as
    // well. An unknown id gives a null pointer.
    EXPECT_TRUE(roster->ContainWebPlayer(uint16_t(7)));
    EXPECT_TRUE(roster->ContainWebPlayer(std::string("backend-2")));
    ASSERT_NE(roster->GetWebPlayer(uint16_t(7)), nullptr);
    EXPECT_EQ(roster->GetWebPlayer(uint16_t(7))->PlayerName(), "Ana");
    EXPECT_EQ(roster->GetWebPlayer(std::string("nobody")), nullptr);
    EXPECT_EQ(roster->LocalConnectionID(), 7);
    // The same players again (913), and one of them by 122: nothing doubles.
    PlayerSpawnMessage again;
    // Every repeat is waited for through Deliver, so the final comparison sees the list after all
    // three were handled.
    again.PlayersToSpawn = {Spawn(9, "backend-2", "Bia")};
    Deliver(peer, NetworkingTags::OnGetPlayersResponse, again);
    Deliver(peer, NetworkingTags::OnPlayerEnterRoom, Spawn(9, "backend-2", "Bia"));
    Deliver(peer, NetworkingTags::OnPlayerEnterRoom, Spawn(7, "backend-1", "Ana"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ana", "Bia"}));
}

// Each case joins a room with Ana and Bia, puts the roster in the wanted state, delivers one
// message and checks the player list, the opponent-left screen, the connection and the room name.
// Leave messages carry the player's id in two bytes, high byte first, so 0, 9 is Bia and 0, 42 is
// nobody in the room.
TEST_F(Roster, MessageTable) {
    struct Case {
        const char* name;
        // Makes the case drop the room silently and connect again before the message is delivered.
        bool silent;
        // Passed to EndGame, so true stands for a match whose end screen has already been reached.
        bool ended;
        std::function<void(Roster&, LoopbackPeer&)> act;
        // Ana stays in the expected list even after a clear, because the local player is always
        // listed.
        std::vector<std::string> names;
        bool opponentLeft;
        bool connected;
        const char* room;
    } cases[] = {
        {"123 mid-match opens the opponent-left screen", false, false,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnPlayerLeaveRoom), Bytes{0, 9}); },
         {"Ana"}, true, true, "sala-1"},
        {"123 after the end screen only removes", false, true,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnPlayerLeaveRoom), Bytes{0, 9}); },
         {"Ana"}, false, true, "sala-1"},
        {"123 after a silent disconnect only removes", true, false,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnPlayerLeaveRoom), Bytes{0, 9}); },
         {"Ana"}, false, true, "sala-1"},
        {"123 for an unknown id changes nothing but still signals", false, false,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnPlayerLeaveRoom), Bytes{0, 42}); },
         {"Ana", "Bia"}, true, true, "sala-1"},
        {"126 disconnects, clears and opens the screen", false, false,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnNonexistentRoom), Bytes{}); },
         {"Ana"}, true, false, "sala-1"},
        {"126 after the end screen does not open it", false, true,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnNonexistentRoom), Bytes{}); },
         {"Ana"}, false, false, "sala-1"},
        {"121 clears but keeps the room name", false, false,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnLeaveRoom), Bytes{}); },
         {"Ana"}, false, false, "sala-1"},
        {"a malformed 120 adds nobody", false, false,
         [](Roster& t, LoopbackPeer& p) { t.Deliver(p, uint16_t(NetworkingTags::OnEnterRoom), Bytes{0, 0, 0, 1, 0, 5}); },
         {"Ana", "Bia"}, false, true, "sala-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        LoopbackPeer peer;
        ASSERT_TRUE(Join(peer));
        if (c.silent) {
            // The silent drop ends the connection, so the case must connect and enter the room
            // again before the message can arrive. No second join response is sent; the expected
            // name sala-1 is the one kept from the first join.
            manager->BrutalDisconnectRoom(true);
            ASSERT_TRUE(ConnectAccepted(peer));
            PlayerSpawnMessage m;
            m.PlayersToSpawn = {Spawn(9, "backend-2", "Bia")};
            Deliver(peer, NetworkingTags::OnEnterRoom, m);
        }
        roster->EndGame(c.ended);
        // Drops the events of connecting and of the silent disconnect, so the count below covers
        // this message alone.
        events.clear();
        c.act(*this, peer);
        EXPECT_EQ(Names(), c.names);
        // An exact count, so a screen opened twice by one message fails as well.
        EXPECT_EQ(Count("opponent-left"), c.opponentLeft ? 1 : 0);
        EXPECT_EQ(manager->IsConnected(), c.connected);
        EXPECT_EQ(roster->GetRoomName(), c.room);
        // The manager and roster are shared by all cases. Disconnecting with false and resetting
        // EndGame keeps a silent or ended state from reaching the next case, which connects to a
        // new peer.
        manager->BrutalDisconnectRoom(false);
        roster->EndGame(false);
    }
}

// The wire colours and the game's colours are two enums with the same name, so both are written
// with their namespace. Yellow must arrive as Amarelo and Blue as Azul.
TEST_F(Roster, TeamColours) {
    LoopbackPeer peer;
    ASSERT_TRUE(Join(peer));
    PlayersTeamsColor colors;
    // Player 55 is not in the room; its entry must not stop the others in the same message from
    // being applied.
    colors.Players = {PlayerTeamColor(7, GameServer::Shared::TeamColor::Yellow), PlayerTeamColor(9, GameServer::Shared::TeamColor::None),
                      PlayerTeamColor(55, GameServer::Shared::TeamColor::Blue)};
    Deliver(peer, NetworkingTags::PlayersTeamsColor, colors);
    auto players = roster->GetWebPlayers();
    EXPECT_EQ(players[0].PlayerColor(), ::TeamColor::Amarelo) << "the local player's colour";
    EXPECT_EQ(players[1].PlayerColor(), ::TeamColor::None) << "None changes nothing";
    colors.Players = {PlayerTeamColor(9, GameServer::Shared::TeamColor::Blue)};
    Deliver(peer, NetworkingTags::PlayersTeamsColor, colors);
    EXPECT_EQ(roster->GetWebPlayers()[1].PlayerColor(), ::TeamColor::Azul);
}

// Pump and Settle run frames at zero time, so only StepSeconds moves the timer. One message leaves
// on connecting, none more by 119 s, the second by 120.5 s and the third by 240.5 s.
TEST_F(Roster, KeepAliveAtOnceThenEvery120sUntilADisconnect) {
    LoopbackPeer peer;
    ASSERT_TRUE(ConnectAccepted(peer));
    ASSERT_TRUE(Pump([&] { return peer.CountTag(914) == 1; }));
    StepSeconds(119);
    Settle();
    EXPECT_EQ(peer.CountTag(914), 1);
    StepSeconds(1.5);
    ASSERT_TRUE(Pump([&] { return peer.CountTag(914) == 2; }));
    StepSeconds(120);
    ASSERT_TRUE(Pump([&] { return peer.CountTag(914) == 3; }));
    manager->Disconnect();
    // Cleared after the disconnect so that the last check sees only what was logged during the 400
    // s that follow.
    log.Clear();
    StepSeconds(400);
    Settle();
    EXPECT_EQ(peer.CountTag(914), 3);
    EXPECT_FALSE(log.Contains("while disconnected")) << "the stopped keep-alive tries no send";
}

// Checks that the room component shares the roster's dispatcher, that its two requests reach the
// peer, and that a request component sends its tags when it starts.
TEST_F(Roster, RoomRequestsAndScriptedRequests) {
    LoopbackPeer peer;
    auto* go = engine::GameObject::Create("Room");
    auto* rooms = go->AddComponent<GameClient::RoomConnectManager>();
    rooms->messageDifuser = difuser;
    std::vector<std::string> got;
    // Added before Join, because the accepted response that Join sends is the one expected in got.
    rooms->OnJoinRoomResponse.Add([&](const JoinRoomResponse& r) { got.push_back("join " + r.roomSceneName); });
    rooms->OnLeaveRoomResponse.Add([&] { got.push_back("leave"); });
    Step();
    ASSERT_TRUE(Join(peer));
    EXPECT_TRUE(rooms->SendJoinRoomRequest("ignored", true));
    EXPECT_TRUE(rooms->SendLeaveRoomRequest("sala-1"));
    // The leave request was sent after the join request, so once it has arrived the join request
    // can be counted without another wait.
    ASSERT_TRUE(Pump([&] { return peer.CountTag(101) == 1; }));
    EXPECT_EQ(peer.CountTag(100), 1);
    // The denial goes out before the leave message. When the leave has been heard the denial was
    // handled too, and got shows that it raised no join response.
    peer.SendGame(uint16_t(NetworkingTags::LobbyJoinRoomDenied));
    peer.SendGame(uint16_t(NetworkingTags::OnLeaveRoom));
    ASSERT_TRUE(Pump([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"join sala-1", "leave"}));
    EXPECT_TRUE(log.Contains("RECEBENDO MENSAGEM COM A TAG : LobbyJoinRoomDenied"));

    // The OnLeaveRoom message ended the connection, so a new one is needed before the next request
    // can be sent.
    ASSERT_TRUE(ConnectAccepted(peer));
    auto* req = engine::GameObject::Create("Request")->AddComponent<GameClient::RoomIslandDataRequest>();
    // Both fields are set before the Step that starts the component, which is when it sends.
    req->tagsToRequest = {NetworkingTags::OnGetPlayersRequest};
    req->callOnStart = true;
    Step();
    ASSERT_TRUE(Pump([&] { return peer.CountTag(912) == 1; }));
}

TEST_F(Roster, LeaveRoomSendsTheRoomNameAndKeepsTheConnection) {
    LoopbackPeer peer;
    ASSERT_TRUE(Join(peer));
    // Sends the request and leaves the connection open. ForceDisconnectRoom below is the call that
    // closes it and reduces the list to the local player.
    manager->DisconnectRoom();
    ASSERT_TRUE(Pump([&] { return peer.CountTag(101) == 1; }));
    LeaveRoomRequest sent;
    for (const auto& f : peer.Received())
        if (f.tag == 101) {
            // The frame's body does not include the tag, so the message is rebuilt from both
            // before it is read.
            ASSERT_TRUE(NetMessage::Received(101, f.body).Read(sent));
        }
    EXPECT_EQ(sent.roomName, "sala-1");
    EXPECT_TRUE(manager->IsConnected());
    manager->ForceDisconnectRoom();
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_EQ(Names(), std::vector<std::string>{"Ana"});
}

// A component offering remote-callable methods by table.
class Callable : public GameClient::NetworkComponentView {
public:
    std::string label;
    std::vector<std::string>* calls = nullptr;
    // The template arguments fix the parameter types and order a call must match: an integer, then
    // a string. The lambda captures this, so the table entry is usable only while the component
    // lives.
    std::vector<GameClient::RpcMethod> RpcMethods() override {
        return {GameClient::RpcMethod::Of<int32_t, std::string>(GameClient::RPCAttribbute{}, "Hit",
                                                                [this](int32_t n, const std::string& s) {
                                                                    calls->push_back(label + " " + std::to_string(n) + s);
                                                                })};
    }
};

// Puts a dispatcher and a network view with id 12 on one object. Incoming calls are dispatched
// directly, without a peer, and callables live on child objects.
class RemoteCalls : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        auto* go = engine::GameObject::Create("Net");
        difuser = go->AddComponent<MessageDifuser>();
        view = go->AddComponent<GameClient::NetworkObjectView>();
        view->id = 12;
        Step();
    }
    // The component goes on a child of the view's object, where the view's search finds it. The
    // label tells apart two components that offer the same method.
    Callable* AddCallable(const std::string& label) {
        auto* child = engine::GameObject::Create(label);
        child->SetParent(view->gameObject());
        auto* c = child->AddComponent<Callable>();
        c->label = label;
        c->calls = &calls;
        return c;
    }
    void Call(uint16_t id, const std::string& name, std::vector<RpcValue> args) {
        difuser->Dispatch(NetMessage(910, RpcData(id, 2, name, std::move(args))));
    }
    MessageDifuser* difuser = nullptr;
    GameClient::NetworkObjectView* view = nullptr;
    std::vector<std::string> calls;
};

// The view looks for callable components with a delay of 1 s, so a component that joins later is
// unreachable until the next search.
TEST_F(RemoteCalls, EdgeCases) {
    AddCallable("first");
    Call(12, "Hit", {int32_t(1), std::string("a")});
    EXPECT_TRUE(calls.empty()) << "before the search 1 s later, nothing is callable";
    StepSeconds(1.05);
    AddCallable("second");
    struct Case {
        const char* name;
        // Waits add up over the table, so the order of cases matters: after the 1.05 s of the
        // second case, both components are callable in all later ones.
        double wait;
        uint16_t id;
        const char* method;
        std::vector<RpcValue> args;
        std::vector<std::string> expected;
    } cases[] = {
        {"the first component is callable", 0, 12, "Hit", {int32_t(2), std::string("b")}, {"first 2b"}},
        {"the one that joined is callable 1 s later; both run in list order", 1.05, 12, "Hit",
         {int32_t(3), std::string("c")}, {"first 3c", "second 3c"}},
        {"another object's id is ignored", 0, 13, "Hit", {int32_t(4), std::string("d")}, {}},
        {"an unknown method does nothing", 0, 12, "Miss", {int32_t(5), std::string("e")}, {}},
        {"arguments of the wrong type fail that call only", 0, 12, "Hit", {std::string("x"), int32_t(6)}, {}},
        {"a wrong argument count fails that call only", 0, 12, "Hit", {int32_t(7)}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        StepSeconds(c.wait);
        Call(c.id, c.method, c.args);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
    // Calls with wrong arguments are dropped with a log line and do not throw out of Dispatch.
    EXPECT_TRUE(log.Contains("call of Hit with arguments it does not take dropped"));
}

TEST_F(RemoteCalls, CallRpcSendsTheRecordUnderTag910) {
    LoopbackPeer peer;
    ASSERT_TRUE(ConnectAccepted(peer));
    // The record must carry the view's id 12, the method name and the arguments unchanged, with 3
    // for a call made to ALLOTHERS.
    EXPECT_TRUE(view->CallRPC(int(RPCTarget::ALLOTHERS), "Hit", {int32_t(1), std::string("z")}));
    ASSERT_TRUE(Pump([&] { return peer.CountTag(910) == 1; }));
    RpcData sent;
    for (const auto& f : peer.Received())
        if (f.tag == 910) {
            ASSERT_TRUE(NetMessage::Received(910, f.body).Read(sent));
        }
    EXPECT_EQ(sent, RpcData(12, 3, "Hit", {int32_t(1), std::string("z")}));
}

}  // namespace
