// The game server's room logic in-process: raw codec clients, a manual clock.
#include "tests/gameserver/ServerFixture.h"

namespace gstest {
namespace {

using T = NetworkingTags;
// Brings the marker into the file under its short name, so that lists of expected tags can show
// where the server said goodbye.
constexpr uint16_t BYE = RawClient::BYE;
// Frame::tag and Tags() hold plain uint16_t values, so the enum is converted before it is compared
// with them.
uint16_t N(T t) { return uint16_t(t); }

// Inviting and entering travel under the same tag and payload type. An invitation fills in
// friendId and leaves roomName alone, while Enter below does the reverse. The default name is
// deliberately unlike any player's, since the server should not use it.
JoinRoomFriendRequest Invite(const std::string& friendId, const std::string& declaredName = "nome declarado") {
    JoinRoomFriendRequest r;
    r.friendId = friendId;
    r.friendName = declaredName;
    return r;
}
// Names the room only. The name comes from the invitation, or is "sala-1" where a test relies on
// the fixture numbering its rooms from one.
JoinRoomFriendRequest Enter(const std::string& room) {
    JoinRoomFriendRequest r;
    r.roomName = room;
    return r;
}

class GameServerTest : public ServerFixture {
protected:
    struct Pair {
        std::unique_ptr<RawClient> a, b;
        std::string room;
    };
    // Ana invites Bia; Bia enters. Both mailboxes are read empty.
    Pair Meet(const std::string& ana = "ana", const std::string& bia = "bia") {
        // The order matters: both players must have joined before the invitation, and the
        // invitation must be read before Bia can enter, because it is where the room name is taken
        // from.
        Pair p;
        p.a = Player(ana, "Ana");
        p.b = Player(bia, "Bia");
        p.a->Game(T::LobbyJoinRoomFriendRequest, Invite(bia));
        // Kept in a variable because FindTag returns a pointer into this vector.
        auto invitation = p.b->Take();
        auto* f = FindTag(invitation, T::LobbyRequestFriendToJoin);
        EXPECT_NE(f, nullptr);
        // The function returns a value, so a fatal ASSERT cannot be used here. If the invitation
        // is missing, the failure is recorded and the room name stays empty.
        if (f) p.room = ReadAs<JoinRoomFriendRequest>(*f).roomName;
        p.a->Take();
        p.b->Game(T::LobbyJoinRoomFriendRequest, Enter(p.room));
        // Acceptance, listing and colours are read away here, so a test that calls Meet() sees
        // only the frames that its own steps cause.
        p.a->Take();
        p.b->Take();
        return p;
    }
};

TEST_F(GameServerTest, WelcomeGivesDistinctNonZeroIds) {
    auto a = Client(), b = Client();
    // Opening the connection is enough to receive WELCOME; neither client has sent anything yet.
    auto fa = a->Take(), fb = b->Take();
    ASSERT_EQ(fa.size(), 1u);
    EXPECT_EQ(fa[0].code, ControlCode::Welcome);
    EXPECT_NE(fa[0].clientId, 0);
    EXPECT_NE(fa[0].clientId, fb[0].clientId);
    // The id the client is told must be the one the core returned from Open(), since later
    // messages name players by it.
    EXPECT_EQ(fa[0].clientId, a->Id());
}

// Each case opens its own connection and differs from the valid one in the ticket, the declared id
// or both. The ticket must be signed with the server's key, unexpired, and made out to the same
// non-empty id that the handshake declares.
TEST_F(GameServerTest, HandshakeTakesThePlayerFromTheTicketAndDeniesTheRest) {
    struct Case {
        const char* what;
        std::string ticket;  // empty: no TICKET at all
        std::string declared;
        bool accepted;
    };
    // Sixty seconds past the fixture's fixed wall clock, so these tickets are still valid; the
    // expired case uses one second before it.
    const int64_t later = UNIX_NOW + 60;
    const std::vector<Case> cases = {
        {"valid", platform::SignGameTicket(KEY, "ana", later), "ana", true},
        {"missing", "", "ana", false},
        {"empty ticket", "-", "ana", false},
        {"expired", platform::SignGameTicket(KEY, "ana", UNIX_NOW - 1), "ana", false},
        {"forged", platform::SignGameTicket("another key of the same size", "ana", later), "ana", false},
        {"another backend id", platform::SignGameTicket(KEY, "ana", later), "bia", false},
        {"empty backend id", platform::SignGameTicket(KEY, "", later), "", false},
    };
    for (const auto& c : cases) {
        auto client = Client();
        client->Take();
        // "-" sends a TICKET frame with no text in it, while an empty string sends no TICKET
        // frame. Both must end in a denial.
        if (c.ticket == "-") client->Ticket("");
        else if (!c.ticket.empty()) client->Ticket(c.ticket);
        client->Game(T::FirstConnectionRequest, FirstConnectionRequestData(c.declared, "Ana", {}));
        auto frames = client->Take();
        auto* answer = FindTag(frames, T::FirstConnectionResponse);
        // A denied client also gets an answer before it is closed, so a missing response is a
        // failure in every case.
        ASSERT_NE(answer, nullptr) << c.what;
        auto r = ReadAs<FirstConnectionResponseData>(*answer);
        EXPECT_EQ(r.ConnectionID, client->Id()) << c.what;
        EXPECT_EQ(r.Status == FirstConnectionStatus::Accepted, c.accepted) << c.what;
        // Denial and closing go together: the connection stays open only in the accepted case.
        EXPECT_EQ(client->Closed(), !c.accepted) << c.what;
    }
    // RawClient does not disconnect when it is destroyed, so the accepted player from the first
    // case still counts after its client object is gone. The six denied ones must not.
    EXPECT_EQ(core->Players(), 1u);
}

TEST_F(GameServerTest, AFullServerDenies) {
    GameServer::ServerOptions o;
    o.maxPlayers = 1;
    // Replaces the core that the fixture built. This has to come before the first client, because
    // a RawClient keeps a reference to the core it was opened on.
    MakeCore(o);
    auto a = Player("ana", "Ana");
    auto b = Client();
    // Join() sends a valid ticket for "bia", so the player limit is the only reason left for the
    // refusal.
    EXPECT_FALSE(b->Join("bia", "Bia"));
    EXPECT_TRUE(Logged("server full"));
}

TEST_F(GameServerTest, TagsBeforeTheHandshakeAndASecondHandshakeAreDropped) {
    auto c = Client();
    c->Take();
    // Sent with no ticket and no handshake. The request gets no reply, not even a denial, and only
    // the log shows that it arrived.
    c->Game(T::LobbyJoinRoomRequest);
    EXPECT_TRUE(c->Tags().empty());
    EXPECT_TRUE(Logged("LobbyJoinRoomRequest before the handshake dropped"));
    // The early message costs nothing else: the same connection can still shake hands.
    ASSERT_TRUE(c->Join("ana", "Ana"));
    c->Game(T::FirstConnectionRequest, FirstConnectionRequestData("ana", "Ana", {}));
    EXPECT_TRUE(c->Tags().empty());
    EXPECT_TRUE(Logged("second handshake dropped"));
    // A repeated handshake is ignored rather than punished, unlike a failed first one, which
    // closes the connection.
    EXPECT_FALSE(c->Closed());
}

TEST_F(GameServerTest, FriendFlowMessagesAndOrderForBothSides) {
    auto a = Player("ana", "Ana");
    auto b = Player("bia", "Bia");
    a->Take();
    b->Take();
    // The declared name is not trusted: the invitation carries the name the server knows.
    a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia", "Impostor"));
    // The inviter enters the new room at once, without waiting for the friend: first the
    // acceptance with the room's name, then the list of who is inside, which is only Ana.
    auto toA = a->Take();
    ASSERT_EQ(toA.size(), 2u);
    EXPECT_EQ(toA[0].tag, N(T::LobbyJoinRoomAccepted));
    auto accepted = ReadAs<JoinRoomResponse>(toA[0]);
    EXPECT_TRUE(accepted.acepted);
    const std::string room = accepted.roomSceneName;
    EXPECT_EQ(toA[1].tag, N(T::OnEnterRoom));
    auto alone = ReadAs<PlayerSpawnMessage>(toA[1]);
    ASSERT_EQ(alone.PlayersToSpawn.size(), 1u);
    EXPECT_EQ(alone.PlayersToSpawn[0].ConnectionID, a->Id());
    EXPECT_EQ(alone.PlayersToSpawn[0].BackendID, "ana");

    auto toB = b->Take();
    ASSERT_EQ(toB.size(), 1u);
    EXPECT_EQ(toB[0].tag, N(T::LobbyRequestFriendToJoin));
    // The friend fields change sides on the way. In Ana's request friendId named Bia; in the
    // invitation Bia receives, it names Ana.
    auto invitation = ReadAs<JoinRoomFriendRequest>(toB[0]);
    EXPECT_EQ(invitation.roomName, room);
    EXPECT_EQ(invitation.friendId, "ana");
    EXPECT_EQ(invitation.friendName, "Ana");

    b->Game(T::LobbyJoinRoomFriendRequest, Enter(room));
    toB = b->Take();
    // The newcomer gets the acceptance, the full listing and the colours, in that order. The
    // player already inside gets the arrival and then the colours.
    ASSERT_EQ(toB.size(), 3u);
    EXPECT_EQ(toB[0].tag, N(T::LobbyJoinRoomAccepted));
    EXPECT_EQ(ReadAs<JoinRoomResponse>(toB[0]).roomSceneName, room);
    EXPECT_EQ(toB[1].tag, N(T::OnEnterRoom));
    auto both = ReadAs<PlayerSpawnMessage>(toB[1]);
    ASSERT_EQ(both.PlayersToSpawn.size(), 2u);
    // The listing follows the order of entry, inviter first; other tests rely on this when they
    // read index 0 as Ana.
    EXPECT_EQ(both.PlayersToSpawn[0].ConnectionID, a->Id());
    EXPECT_EQ(both.PlayersToSpawn[1].ConnectionID, b->Id());
    EXPECT_EQ(toB[2].tag, N(T::PlayersTeamsColor));
    toA = a->Take();
    ASSERT_EQ(toA.size(), 2u);
    EXPECT_EQ(toA[0].tag, N(T::OnPlayerEnterRoom));
    EXPECT_EQ(ReadAs<PlayerSpawnData>(toA[0]).PlayerName, "Bia");
    EXPECT_EQ(toA[1].tag, N(T::PlayersTeamsColor));
    // Both copies of the colours must agree: the inviter is Blue and the invited player Yellow,
    // whichever side reads them. The pointers lead into toA and toB, which must not be reassigned
    // before the loop ends.
    for (const Frame* f : {&toA[1], &toB[2]}) {
        auto colors = ReadAs<PlayersTeamsColor>(*f);
        ASSERT_EQ(colors.Players.size(), 2u);
        EXPECT_EQ(colors.Players[0], PlayerTeamColor(a->Id(), TeamColor::Blue));
        EXPECT_EQ(colors.Players[1], PlayerTeamColor(b->Id(), TeamColor::Yellow));
    }
    const auto* r = core->FindRoom(room);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SideOf(a->Id()), TeamColor::Blue);
    // A full room is still in Pregame; it takes both players' ready messages to move it on.
    EXPECT_EQ(r->phase, GameMode::Pregame);
}

TEST_F(GameServerTest, TheInvitationGoesToTheFriendsLatestConnection) {
    auto a = Player("ana", "Ana");
    auto oldB = Player("bia", "Bia");
    // A second connection with the same backend id is accepted while the first is still open, so
    // the invitation has two possible receivers.
    auto newB = Player("bia", "Bia");
    oldB->Take();
    newB->Take();
    a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia"));
    // The older connection stays open but is not told about the invitation.
    EXPECT_TRUE(oldB->Tags().empty());
    EXPECT_EQ(newB->Tags(), std::vector<uint16_t>{N(T::LobbyRequestFriendToJoin)});
}

TEST_F(GameServerTest, OnlyTheInvitedPlayerEntersOrDeclines) {
    auto a = Player("ana", "Ana");
    auto b = Player("bia", "Bia");
    auto c = Player("caio", "Caio");
    a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia"));
    a->Take();
    b->Take();
    c->Take();
    // "sala-1" is the first name the fixture's source hands out, so Caio can name the room without
    // having been invited to it.
    c->Game(T::LobbyRejectJoinCustomRoom, Enter("sala-1"));
    EXPECT_TRUE(a->Tags().empty());
    c->Game(T::LobbyJoinRoomFriendRequest, Enter("sala-1"));
    // This list also covers the decline above: had the server answered it, there would be a second
    // tag here. An outsider's decline is ignored in silence, while an attempt to enter gets a
    // denial.
    EXPECT_EQ(c->Tags(), std::vector<uint16_t>{N(T::LobbyJoinCustomRoomDenied)});
    EXPECT_TRUE(a->Tags().empty());
    // Neither attempt may use up the invitation or close the room that Ana is waiting in.
    ASSERT_NE(core->FindRoom("sala-1"), nullptr);
}

TEST_F(GameServerTest, ADeclineTellsTheInviterAndClosesTheRoom) {
    auto a = Player("ana", "Ana");
    auto b = Player("bia", "Bia");
    a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia"));
    a->Take();
    b->Take();
    b->Game(T::LobbyRejectJoinCustomRoom, Enter("sala-1"));
    // The inviter hears of the decline under the same tag that the friend sent.
    EXPECT_EQ(a->Tags(), std::vector<uint16_t>{N(T::LobbyRejectJoinCustomRoom)});
    EXPECT_EQ(core->RoomCount(), 0u);
    // Declining is final for that room: its name no longer leads anywhere, even for the player who
    // was invited.
    b->Game(T::LobbyJoinRoomFriendRequest, Enter("sala-1"));
    EXPECT_EQ(b->Tags(), std::vector<uint16_t>{N(T::LobbyJoinCustomRoomDenied)});
    // The inviter is free again.
    a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia"));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(a->Tags(), (std::vector<uint16_t>{N(T::LobbyJoinRoomAccepted), N(T::OnEnterRoom)}));
}

// One denial tag covers three different refusals: a room that does not exist, a room that already
// has its two players, and a player who is already in one.
TEST_F(GameServerTest, MissingFullAndSecondRoomsAreDenied) {
    auto p = Meet();
    auto c = Player("caio", "Caio");
    c->Take();
    c->Game(T::LobbyJoinRoomFriendRequest, Enter("no-such-room"));
    EXPECT_EQ(c->Tags(), std::vector<uint16_t>{N(T::LobbyJoinCustomRoomDenied)});
    // Full: even the invited player's second connection.
    auto b2 = Player("bia", "Bia");
    b2->Take();
    // Bia's backend id was the invited one, so only the room being full can keep this second
    // connection out.
    b2->Game(T::LobbyJoinRoomFriendRequest, Enter(p.room));
    EXPECT_EQ(b2->Tags(), std::vector<uint16_t>{N(T::LobbyJoinCustomRoomDenied)});
    // One room at most per player.
    p.a->Game(T::LobbyJoinRoomFriendRequest, Invite("caio"));
    EXPECT_EQ(p.a->Tags(), std::vector<uint16_t>{N(T::LobbyJoinCustomRoomDenied)});
    // The refused invitation must leave no trace: Caio is not invited and no second room appears.
    EXPECT_TRUE(c->Tags().empty());
    EXPECT_EQ(core->RoomCount(), 1u);
    EXPECT_TRUE(p.b->Tags().empty());
}

TEST_F(GameServerTest, RandomRoomsAreDeniedAndThePlayersListAnswers) {
    auto p = Meet();
    auto c = Player("caio", "Caio");
    c->Take();
    // Asking for any room, rather than a friend's, has its own denial tag, different from the one
    // used for friend rooms.
    c->Game(T::LobbyJoinRoomRequest);
    EXPECT_EQ(c->Tags(), std::vector<uint16_t>{N(T::LobbyJoinRoomDenied)});
    c->Game(T::OnGetPlayersRequest);
    auto lone = c->Take();
    ASSERT_EQ(lone.size(), 1u);
    // Outside a room the list is empty, yet the request is still answered, so a client waiting for
    // it is not left hanging.
    EXPECT_TRUE(ReadAs<PlayerSpawnMessage>(lone[0]).PlayersToSpawn.empty());
    p.b->Game(T::OnGetPlayersRequest);
    auto list = p.b->Take();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].tag, N(T::OnGetPlayersResponse));
    // The list includes the player who asked: Bia's answer holds both Ana and herself.
    EXPECT_EQ(ReadAs<PlayerSpawnMessage>(list[0]).PlayersToSpawn.size(), 2u);
}

TEST_F(GameServerTest, ANameUpdateReachesTheNextListing) {
    auto p = Meet();
    // Only the name is taken from this message. The backend id it declares is ignored, as the last
    // check shows.
    p.a->Game(T::UpdateConnectionRequest, FirstConnectionRequestData("someone-else", "Ana Maria", {}));
    p.b->Game(T::OnGetPlayersRequest);
    // The update itself sends Bia nothing, so the first frame is the answer to her request; at()
    // throws if there is none.
    auto list = ReadAs<PlayerSpawnMessage>(p.b->Take().at(0));
    EXPECT_EQ(list.PlayersToSpawn[0].PlayerName, "Ana Maria");
    EXPECT_EQ(list.PlayersToSpawn[0].BackendID, "ana");
}

// Readiness is counted per member, not per message. After these first three messages only Ana
// counts as ready, so the room must stay quiet until Bia's arrives.
TEST_F(GameServerTest, StartGameOnlyOnceBothMembersAreReady) {
    auto p = Meet();
    auto c = Player("caio", "Caio");
    c->Game(T::PlayerIsReady);  // not a member of any room
    p.a->Game(T::PlayerIsReady);
    p.a->Game(T::PlayerIsReady);  // twice counts once
    EXPECT_TRUE(p.a->Tags().empty());
    EXPECT_TRUE(p.b->Tags().empty());
    p.b->Game(T::PlayerIsReady);
    // The message that completes the pair starts the game for both players, including the one who
    // sent it.
    EXPECT_EQ(p.a->Tags(), std::vector<uint16_t>{N(T::StartGame)});
    EXPECT_EQ(p.b->Tags(), std::vector<uint16_t>{N(T::StartGame)});
    EXPECT_EQ(core->FindRoom(p.room)->phase, GameMode::Bolhas);
    // A new phase counts afresh; no second StartGame.
    p.a->Game(T::PlayerIsReady);
    // With both ready again the room has its full count a second time, but the phase is now
    // Bolhas, so the only result is a log line.
    p.b->Game(T::PlayerIsReady);
    EXPECT_TRUE(p.a->Tags().empty());
    EXPECT_TRUE(Logged("no referee for this round yet"));
}

TEST_F(GameServerTest, ReadyOfTheInviterAloneDoesNotStart) {
    auto a = Player("ana", "Ana");
    auto b = Player("bia", "Bia");
    a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia"));
    // Sent while Ana is alone in the room. It must not start the game, but it must be remembered,
    // so that Bia's single message is enough later.
    a->Game(T::PlayerIsReady);
    a->Take();
    b->Take();
    b->Game(T::LobbyJoinRoomFriendRequest, Enter("sala-1"));
    // A StartGame sent too early would be read away here or above, and the final check would then
    // find none.
    a->Take();
    b->Take();
    b->Game(T::PlayerIsReady);
    EXPECT_EQ(a->Tags(), std::vector<uint16_t>{N(T::StartGame)});
}

TEST_F(GameServerTest, RoundInputsWithoutARefereeAreDropped) {
    auto p = Meet();
    // Ana is Blue as the inviter, so the team declared in this input is not her own.
    PlayerBubbleInput touch;
    touch.Team = TeamColor::Yellow;  // never trusted
    p.a->Game(T::ReliablePlayerInputOne, touch);
    p.a->Game(T::ReliablePlayerInputThree, SerializedVector3{});
    // Inputs are not passed on to the other player either; they end in the log.
    EXPECT_TRUE(p.a->Tags().empty());
    EXPECT_TRUE(p.b->Tags().empty());
    EXPECT_TRUE(Logged("ReliablePlayerInputOne dropped: no referee"));
}

TEST_F(GameServerTest, RemoteCallsGoByTargetAndNeverIntoAnotherRoom) {
    auto p = Meet();
    // A second full room on the same core, there to show that a call from the first one never
    // reaches it.
    auto q = Meet("caio", "duda");
    auto lone = Player("eva", "Eva");
    struct Case {
        RPCTarget target;
        bool toSender, toOther;
    };
    // SELF returns the call to its sender alone, ALL sends it to both, and ALLOTHERS sends it to
    // everyone in the room but the sender.
    for (auto c : {Case{RPCTarget::SELF, true, false}, Case{RPCTarget::ALL, true, true}, Case{RPCTarget::ALLOTHERS, false, true}}) {
        RpcData call(12, uint16_t(c.target), "Mover", {int32_t(7), std::string("olá")});
        realtime::PayloadWriter w;
        call.Serialize(w);
        // The same payload serialised on its own, to compare with what arrives: the call must be
        // relayed byte for byte.
        const auto sent = w.Bytes();
        p.a->Game(T::RPC, call);
        auto toA = p.a->Take(), toB = p.b->Take();
        EXPECT_EQ(toA.size(), c.toSender ? 1u : 0u);
        EXPECT_EQ(toB.size(), c.toOther ? 1u : 0u);
        for (auto* got : {&toA, &toB})
            for (auto& f : *got) {
                EXPECT_EQ(f.tag, N(T::RPC));
                EXPECT_EQ(f.body, sent);
            }
        EXPECT_TRUE(q.a->Take().empty());
        EXPECT_TRUE(q.b->Take().empty());
    }
    // Target 9 is none of the targets used above. The call is well formed, so it is read and then
    // dropped for its target alone.
    RpcData bad(12, 9, "Mover", {});
    p.a->Game(T::RPC, bad);
    // A player outside a room reaches nobody with ALL, not even itself.
    lone->Game(T::RPC, RpcData(1, uint16_t(RPCTarget::ALL), "Mover", {}));
    p.a->Bytes(realtime::EncodeGameFrame(N(T::RPC), std::vector<uint8_t>{0, 1, 0}));  // cut short
    EXPECT_TRUE(p.a->Take().empty());
    EXPECT_TRUE(p.b->Take().empty());
    EXPECT_TRUE(lone->Tags().empty());
    EXPECT_TRUE(Logged("RPC with target 9 dropped"));
    EXPECT_TRUE(Logged("RPC outside a room dropped"));
    EXPECT_TRUE(Logged("malformed RPC dropped"));
}

TEST_F(GameServerTest, LeavingEndsTheRoomAndTellsTheOtherWithoutAKick) {
    auto p = Meet();
    // A request that names a different room is ignored, so a late or mistaken one cannot end the
    // room the player is in now.
    p.b->Game(T::LobbyLeaveRoomRequest, LeaveRoomRequest("another-room"));
    EXPECT_TRUE(p.a->Tags().empty());
    p.b->Game(T::LobbyLeaveRoomRequest, LeaveRoomRequest(p.room));
    auto toA = p.a->Take();
    ASSERT_EQ(toA.size(), 1u);
    EXPECT_EQ(toA[0].tag, N(T::OnPlayerLeaveRoom));
    // The message names the player who left, not the one who receives it.
    EXPECT_EQ(ReadAs<PlayerDespawnData>(toA[0]).ConnectionID, p.b->Id());
    EXPECT_TRUE(p.b->Tags().empty());  // no 121: that is only a kick
    // One departure ends the room for both, although the other player's connection stays open.
    EXPECT_EQ(core->RoomCount(), 0u);
    EXPECT_FALSE(p.a->Closed());
    EXPECT_FALSE(p.b->Closed());
}

// A disconnect at every pregame state ends the room; the other hears 123, or 106 on joining.
TEST_F(GameServerTest, ADisconnectAtEachPregameStateEndsTheRoom) {
    {
        // Adds the state to every failure message in this block, since the same checks run for
        // several states.
        SCOPED_TRACE("inviter alone");
        auto a = Player("ana", "Ana");
        auto b = Player("bia", "Bia");
        a->Game(T::LobbyJoinRoomFriendRequest, Invite("bia"));
        // The frames are a temporary that lives until the end of this statement. FindTag's pointer
        // into it is valid only that long, so the name is copied out in the same line.
        const std::string room = ReadAs<JoinRoomFriendRequest>(*FindTag(b->Take(), T::LobbyRequestFriendToJoin)).roomName;
        // The room goes with its only member, so the invitation that Bia still holds leads to a
        // denial.
        a->Drop();
        b->Game(T::LobbyJoinRoomFriendRequest, Enter(room));
        EXPECT_EQ(b->Tags(), std::vector<uint16_t>{N(T::LobbyJoinCustomRoomDenied)});
        EXPECT_EQ(core->RoomCount(), 0u);
        // Clients are not dropped when they go out of scope, so each must be dropped by hand for
        // the final counts to reach zero.
        b->Drop();
    }
    struct Case {
        const char* state;
        int readies;  // 0: before anyone is ready; 1: one ready (under the banner)
        bool inviterLeaves;
    };
    // The colours, the countdown and the banner are the client's view. The server is told only
    // about ready messages, so the first two cases differ for it just in who leaves.
    for (auto c : {Case{"invitee in the room, before the colours are read", 0, false}, Case{"during the countdown", 0, true},
                   Case{"under the banner, one ready", 1, false}, Case{"under the banner, one ready, inviter leaves", 1, true}}) {
        SCOPED_TRACE(c.state);
        auto p = Meet();
        // It is always the player who stays that is ready. With inviterLeaves set, Bia is ready
        // and Ana drops; otherwise it is the other way round.
        if (c.readies) (c.inviterLeaves ? p.b : p.a)->Game(T::PlayerIsReady);
        auto& leaver = c.inviterLeaves ? p.a : p.b;
        auto& stayer = c.inviterLeaves ? p.b : p.a;
        leaver->Drop();
        auto frames = stayer->Take();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].tag, N(T::OnPlayerLeaveRoom));
        EXPECT_EQ(ReadAs<PlayerDespawnData>(frames[0]).ConnectionID, leaver->Id());
        EXPECT_EQ(core->RoomCount(), 0u);
        // The stayer's ready message now belongs to no room. It must not start a game, with or
        // without an earlier ready from the same player.
        stayer->Game(T::PlayerIsReady);
        EXPECT_TRUE(stayer->Tags().empty());
        stayer->Drop();
    }
    // Every client above was dropped, so anything left here would be a connection or player the
    // core failed to forget.
    EXPECT_EQ(core->Clients(), 0u);
    EXPECT_EQ(core->Players(), 0u);
}

TEST_F(GameServerTest, HostileBytesCloseOnlyTheirConnectionWhileAnotherRoomTalks) {
    auto p = Meet();
    auto q = Meet("caio", "duda");
    RpcData call(3, uint16_t(RPCTarget::ALLOTHERS), "Pontos", {int32_t(42)});
    realtime::PayloadWriter w;
    call.Serialize(w);
    const auto sent = w.Bytes();
    // Shows that the first room still relays a call, whole and exactly once. It runs after each
    // bad connection and again at the end.
    auto exchange = [&] {
        p.a->Game(T::RPC, call);
        auto got = p.b->Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].body, sent);
    };
    std::vector<std::vector<uint8_t>> hostile = {
        {0, 0, 0, 0},                                        // empty frame
        {0x00, 0x01, 0x00, 0x04},                            // oversized frame
        {0, 0, 0, 3, 7, 1, 2},                               // unknown kind
        {0, 0, 0, 2, 1, 1},                                  // WELCOME from a client
        {0, 0, 0, 1, 0},                                     // game frame without a tag
    };
    for (size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        // Each sequence needs a new player, because the one before it was closed. They are fully
        // joined, so it is the bytes and not a missing handshake that close them.
        auto bad = Player("mal" + std::to_string(i), "Mal");
        bad->Take();
        bad->Bytes(hostile[i]);
        EXPECT_TRUE(bad->Closed());
        auto tags = bad->Tags();
        // The goodbye can still be read after the close, because the link keeps what was queued
        // before it; this also shows that BYE is sent first.
        EXPECT_EQ(tags, std::vector<uint16_t>{BYE});
        exchange();
    }
    // A malformed payload costs the message, not the connection.
    q.a->Bytes(realtime::EncodeGameFrame(N(T::LobbyJoinRoomFriendRequest), std::vector<uint8_t>{0, 0, 0, 9}));
    // The frame itself is sound and only its payload cannot be read, so the stream can go on with
    // the next frame.
    EXPECT_FALSE(q.a->Closed());
    EXPECT_TRUE(Logged("malformed LobbyJoinRoomFriendRequest dropped"));
    // A datagram claiming another client's id, from elsewhere, is dropped.
    core->ReceiveDatagram("127.0.0.1", 5000, realtime::EncodeHelloDatagram(p.b->Id()));
    // The hello has tied Bia's id to port 5000. Whatever it brought her is read away before the
    // same id is tried from port 6000.
    p.b->Take();
    core->ReceiveDatagram("127.0.0.1", 6000,
                          realtime::EncodeGameDatagram(p.b->Id(), N(T::RPC), sent));
    // The core compares sources as given; any text other than the TCP peer's address is "elsewhere".
    core->ReceiveDatagram("elsewhere", 5000, realtime::EncodeHelloDatagram(q.a->Id()));
    // No client has the id 999, so there is no connection to match the source against.
    core->ReceiveDatagram("127.0.0.1", 5000, realtime::EncodeGameDatagram(999, N(T::RPC), sent));
    EXPECT_TRUE(p.a->Take().empty());
    EXPECT_TRUE(q.a->Take().empty());
    EXPECT_TRUE(q.b->Take().empty());
    EXPECT_TRUE(Logged("claiming client " + std::to_string(p.b->Id()) + " from another source dropped"));
    EXPECT_TRUE(Logged("from another address dropped"));
    EXPECT_TRUE(Logged("unknown client 999"));
    // The real source's datagram is a message like any other.
    core->ReceiveDatagram("127.0.0.1", 5000, realtime::EncodeGameDatagram(p.b->Id(), N(T::RPC), sent));
    // Bia is the sender here, so ALLOTHERS delivers the call to Ana, with the same body as one
    // sent over the connection.
    auto relayed = p.a->Take();
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].body, sent);
    exchange();
    EXPECT_EQ(core->RoomCount(), 2u);
}

TEST_F(GameServerTest, TimeOutsAndAStalledReaderClose) {
    auto silent = Client();  // never shakes hands
    auto idle = Player("ana", "Ana");
    auto busy = Player("bia", "Bia");
    silent->Take();
    idle->Take();
    // Half a second short of the limit. The next step reaches exactly 10 s, which already counts
    // as too late.
    Advance(9.5);
    EXPECT_FALSE(silent->Closed());
    Advance(0.5);
    EXPECT_TRUE(silent->Closed());
    EXPECT_EQ(silent->Tags(), std::vector<uint16_t>{BYE});
    EXPECT_TRUE(Logged("no handshake in 10 s"));
    // Takes the clock from 10 to 250 s. Busy speaks at 130 and 250 s, while idle has been silent
    // since its handshake at 0.
    for (int i = 0; i < 2; ++i) {
        Advance(120);
        busy->Game(T::PingPlayer);
    }
    // The clock reads 299 s here and 300 s after the next step, when idle is closed. Busy was last
    // heard 50 s before, so it stays.
    Advance(49);
    EXPECT_FALSE(idle->Closed());
    Advance(1);
    EXPECT_TRUE(idle->Closed());
    EXPECT_EQ(idle->Tags(), std::vector<uint16_t>{BYE});
    EXPECT_FALSE(busy->Closed());

    // A reader that stopped: relays pile up until over 1 MiB is unsent.
    auto p = Meet("caio", "duda");
    RpcData big(1, uint16_t(RPCTarget::ALLOTHERS), "Dados", {std::string(30000, 'x')});
    int sent = 0;
    // Duda never reads, so every relay adds to her unsent bytes. The limit of 40 only keeps the
    // loop finite if the server never closes her.
    while (!p.b->Closed() && sent < 40) {
        p.a->Game(T::RPC, big);
        ++sent;
        // The sender keeps reading, so only the other side's queue can grow.
        p.a->Take();
    }
    EXPECT_TRUE(p.b->Closed());
    // The close has to come by the nineteenth call at the latest.
    EXPECT_LE(sent, 19);
    EXPECT_TRUE(Logged("stopped reading"));
    // Closing the stalled reader ends the room just as a disconnect does, while the sender keeps
    // its connection.
    EXPECT_EQ(core->RoomCount(), 0u);
    EXPECT_FALSE(p.a->Closed());
}

TEST_F(GameServerTest, ShuttingDownKicksEveryone) {
    auto p = Meet();
    auto waiting = Client();
    waiting->Take();
    core->KickAll();
    // Players in a room are told that they are out of it before the goodbye. A client that never
    // shook hands gets the goodbye alone.
    EXPECT_EQ(p.a->Tags(), (std::vector<uint16_t>{N(T::OnLeaveRoom), BYE}));
    EXPECT_EQ(p.b->Tags(), (std::vector<uint16_t>{N(T::OnLeaveRoom), BYE}));
    EXPECT_EQ(waiting->Tags(), std::vector<uint16_t>{BYE});
    // The core forgets its clients by itself here; no Drop() reports the connections as gone.
    EXPECT_EQ(core->Clients(), 0u);
    EXPECT_EQ(core->RoomCount(), 0u);
}

}  // namespace
}  // namespace gstest
