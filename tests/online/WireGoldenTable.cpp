/*
 * Lists the reference payloads: for each row a tag, a record and the exact bytes that record must
 * produce. Small helpers build the records, Golden() wraps each into a GoldenCase with functions
 * to write and read it, and GoldenTable() returns the rows for the parameterized tests. Several
 * tags carry different records depending on the round or the direction, so a tag can have several
 * rows, and its number alone does not identify the record.
 */
#include <bit>

#include "tests/online/WireTestSupport.h"

namespace wiretest {

using namespace GameServer::Shared;
using T = NetworkingTags;

namespace {

// The message has no payload bytes.
struct NoPayload : IWirePayload {
    // Writing and reading both leave the payload untouched, so a stray byte remains unread and the
    // whole-payload check can refuse it.
    void Serialize(PayloadWriter&) const override {}
    void Deserialize(PayloadReader&) override {}
    // Golden() compares records with ==. A defaulted comparison includes the base, so this one
    // depends on IWirePayload being comparable as well.
    bool operator==(const NoPayload&) const = default;
};

// The table game's raw one-byte payload: the ball's index.
struct RawBallIndex : IWirePayload {
    // A freshly made record holds 0 while the table's row uses 5, so a read that stored nothing
    // would show.
    uint8_t index = 0;
    void Serialize(PayloadWriter& w) const override { w.WriteByte(index); }
    void Deserialize(PayloadReader& r) override { index = r.ReadByte(); }
    bool operator==(const RawBallIndex&) const = default;
};

// The other avatar strings stay empty, which still costs four bytes each on the wire.
WebPlayerAvatar HairOnly(const std::string& hair) {
    WebPlayerAvatar a;
    a.Hair = hair;
    return a;
}

// Goes out as a two-byte id and a one-byte colour: Color(5, TeamColor::Yellow) is 00 05 01.
PlayerTeamColor Color(uint16_t id, TeamColor c) { return PlayerTeamColor(id, c); }

// Components travel as half floats, so use values a half holds exactly, such as 0.25 or 65504.
// 0.1f would come back rounded and fail the equality check.
SerializedVector3 V(float x, float y, float z) {
    SerializedVector3 v;
    v.Vector = {x, y, z};
    return v;
}

// The parameters follow the wire order. Blue, yellow and earned are neighbours of the same type,
// so a swapped pair of arguments would compile.
AnswerFeedback Feedback(FeedbackType f, TeamColor to, uint16_t blue, uint16_t yellow, uint16_t earned, int32_t right,
                        AnswerOrder answer) {
    AnswerFeedback a;
    a.Feedback = f;
    a.FeedbackTo = to;
    a.TeamScore.BlueTeamPoints = blue;
    a.TeamScore.YellowTeamPoints = yellow;
    a.PointsEarned = earned;
    a.RightAnswer = right;
    a.Answer = answer;
    return a;
}

}  // namespace

// Row names become test names, so they must stay distinct when a tag is repeated. Str() widens
// single bytes and suits ASCII only; that is why the accented name in the first row is spelled out
// in bytes.
std::vector<GoldenCase> GoldenTable() {
    std::vector<GoldenCase> t;
    // Hair is the first of seven strings: its text, then six empty ones of four count bytes each,
    // 24 zeros in total.
    const Bytes avatarH = Cat({Str("h"), Bytes(24, 0)});

    // Connection.
    t.push_back(Golden("0 request", T::FirstConnectionRequest, FirstConnectionRequestData("ab", "Z\xC3\xA9", HairOnly("h")),
                       Cat({Str("ab"), {0, 0, 0, 4, 0x5A, 0, 0xE9, 0}, avatarH})));
    // Accepted is 0 and Denied is 1, after a two-byte id.
    t.push_back(Golden("1 denied", T::FirstConnectionResponse, FirstConnectionResponseData(7, FirstConnectionStatus::Denied),
                       {0x00, 0x07, 0x01}));
    // 0x1234 has two different bytes, which pins the high byte first; an id of 7 would not tell a
    // swap from a shift so plainly.
    t.push_back(Golden("1 accepted", T::FirstConnectionResponse,
                       FirstConnectionResponseData(0x1234, FirstConnectionStatus::Accepted), {0x12, 0x34, 0x00}));
    // Tag 2 reuses the record of tag 0. With nothing set it is nine empty strings, 36 zero bytes.
    t.push_back(Golden("2 update", T::UpdateConnectionRequest, FirstConnectionRequestData("", "", WebPlayerAvatar{}),
                       Cat({Str(""), Str(""), EmptyAvatar()})));

    // Lobby and room.
    t.push_back(Golden("100", T::LobbyJoinRoomRequest, NoPayload{}, {}));
    // Spelled out without Str(), this row ties the string format to literal bytes: a count of 4,
    // then two bytes per character.
    t.push_back(Golden("101", T::LobbyLeaveRoomRequest, LeaveRoomRequest("R1"), {0, 0, 0, 4, 'R', 0, '1', 0}));
    t.push_back(Golden("102", T::LobbyJoinRoomDenied, NoPayload{}, {}));
    {
        JoinRoomResponse r;
        r.acepted = true;
        r.roomSceneName = "Sala";
        t.push_back(Golden("103", T::LobbyJoinRoomAccepted, r, Cat({{1}, Str("Sala")})));
    }
    t.push_back(Golden("104", T::LobbyJoinCustomRoomAccepted, NoPayload{}, {}));
    {
        // The room name comes first on the wire although it is set last; until then it goes out as
        // an empty string.
        JoinRoomFriendRequest f;
        f.friendId = "f1";
        f.friendName = "Ana";
        t.push_back(Golden("105", T::LobbyRequestFriendToJoin, f, Cat({Str(""), Str("f1"), Str("Ana")})));
        t.push_back(Golden("107 up", T::LobbyRejectJoinCustomRoom, f, Cat({Str(""), Str("f1"), Str("Ana")})));
        // Golden() takes the record by value, so this change reaches the 127 row and leaves 105
        // and 107 with an empty room name.
        f.roomName = "S9";
        t.push_back(Golden("127", T::LobbyJoinRoomFriendRequest, f, Cat({Str("S9"), Str("f1"), Str("Ana")})));
    }
    t.push_back(Golden("106", T::LobbyJoinCustomRoomDenied, NoPayload{}, {}));
    // The same tag as "107 up", but without the friend's data: the record depends on who sends it.
    t.push_back(Golden("107 down", T::LobbyRejectJoinCustomRoom, NoPayload{}, {}));
    {
        PlayerSpawnMessage m;
        // An empty list is still a four-byte count of 0.
        t.push_back(Golden("120 empty", T::OnEnterRoom, m, {0, 0, 0, 0}));
        m.PlayersToSpawn = {SpawnOf(0x0102, "B", "P")};
        t.push_back(Golden("120 one", T::OnEnterRoom, m, Cat({{0, 0, 0, 1, 0x01, 0x02}, Str("B"), Str("P"), EmptyAvatar()})));
        // With two players the second must start right after the first one's 28 avatar bytes. A
        // non-empty avatar at the end checks that the last strings are read as well.
        m.PlayersToSpawn.push_back(SpawnOf(3, "", ""));
        m.PlayersToSpawn.back().PlayerAvatar = HairOnly("h");
        t.push_back(Golden("913 two", T::OnGetPlayersResponse, m,
                           Cat({{0, 0, 0, 2, 0x01, 0x02}, Str("B"), Str("P"), EmptyAvatar(), {0, 3}, Str(""), Str(""), avatarH})));
    }
    t.push_back(Golden("121", T::OnLeaveRoom, NoPayload{}, {}));
    t.push_back(Golden("122", T::OnPlayerEnterRoom, SpawnOf(9, "id", "N"), Cat({{0, 9}, Str("id"), Str("N"), EmptyAvatar()})));
    {
        PlayerDespawnData d;
        d.ConnectionID = 0x0203;
        t.push_back(Golden("123", T::OnPlayerLeaveRoom, d, {0x02, 0x03}));
    }
    t.push_back(Golden("126", T::OnNonexistentRoom, NoPayload{}, {}));

    // Rounds.
    t.push_back(Golden("200 bubbles", T::StartGame, NoPayload{}, {}));
    {
        // Both scores take four signed bytes here: 300 is 00 00 01 2C and -1 is FF FF FF FF.
        FakeFloorStartGame s;
        s.FirstPlayer = Color(5, TeamColor::Yellow);
        s.SortedFloorType = 2;
        s.BluePoints = 300;
        s.YellowPoints = -1;
        t.push_back(Golden("200 floor", T::StartGame, s, {0, 5, 1, 2, 0, 0, 0x01, 0x2C, 0xFF, 0xFF, 0xFF, 0xFF}));
    }
    t.push_back(Golden("201 winner", T::EndGame, Color(9, TeamColor::Blue), {0, 9, 0}));
    {
        // The pointers are listed in wire order and get 1, 2, 3 and so on, so two swapped fields
        // change the bytes. Adding a score means extending both this list and the expected bytes.
        FinalScore f;
        uint16_t v = 1;
        for (uint16_t* p : {&f.BlueBubbleScore, &f.YellowBubbleScore, &f.BluePassScore, &f.YellowPassScore, &f.BlueFloorScore,
                            &f.YellowFloorScore, &f.BluePieScore, &f.YellowPieScore, &f.BlueTotalScore, &f.YellowTotalScore})
            *p = v++;
        // The other scores have a zero high byte; 0xABCD fills both bytes of the last one.
        f.YellowTotalScore = 0xABCD;
        t.push_back(Golden("201 pie", T::EndGame, f,
                           {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0xAB, 0xCD}));
    }
    {
        // This count takes one byte, unlike the four-byte count of the spawn list, and each entry
        // takes three.
        PlayersTeamsColor c;
        c.Players = {Color(1, TeamColor::Blue), Color(2, TeamColor::Yellow)};
        t.push_back(Golden("202", T::PlayersTeamsColor, c, {2, 0, 1, 0, 0, 2, 1}));
        c.Players.clear();
        t.push_back(Golden("202 empty", T::PlayersTeamsColor, c, {0}));
    }
    t.push_back(Golden("203", T::PlayerIsReady, NoPayload{}, {}));
    {
        // The second byte is the number of bubbles; the row sets nothing for the leading 1, which
        // the record supplies. XValue and YValue hold raw half bits, here 1.0 and -2.0, and the
        // yellow score precedes the blue one.
        BubblesGameUpdate u;
        BubbleSpawn b;
        b.SpawnSlot = 3;
        b.Type = BubbleType::Green;
        b.Time = 255;
        b.Scale = 0;
        b.XValue = 0x3C00;
        b.YValue = 0xC000;
        u.Bubbles = {b};
        u.YellowTeamPoints = 10;
        u.BlueTeamPoints = 20;
        t.push_back(Golden("204 bubbles", T::ReliableGameUpdateOne, u, {1, 1, 3, 3, 0xFF, 0, 0x3C, 0, 0xC0, 0, 0, 10, 0, 20}));
        // The previous move comes first as tile and count, then the colour that plays next.
        FakeFloorGameUpdate g;
        g.PreviousPlayerInput.TilePathWorld = 4;
        g.PreviousPlayerInput.TileCount = 7;
        g.NextPlayer = TeamColor::Yellow;
        t.push_back(Golden("204 floor", T::ReliableGameUpdateOne, g, {4, 7, 1}));
        // The question and its three answers are strings of variable length, so the final colour
        // byte can be found only by reading them in order.
        QuestionOutput q;
        q.QuestionCounter = 1;
        q.Question = "Q?";
        q.AwnserOne = "A";
        q.AwnserTwo = "B";
        q.AwnserThree = "C";
        q.WhichOneResponds = TeamColor::Yellow;
        t.push_back(Golden("204 quiz", T::ReliableGameUpdateOne, q, Cat({{1}, Str("Q?"), Str("A"), Str("B"), Str("C"), {1}})));
    }
    {
        // 0x0102 and 0x0304 give 1, 2, 3, 4, which fixes both the byte order and yellow before
        // blue. Feedback rows put blue first.
        BubbleDespawnByPlayerUpdate d;
        d.DespawnSlot = 4;
        d.YellowTeamPoints = 0x0102;
        d.BlueTeamPoints = 0x0304;
        t.push_back(Golden("205 bubbles", T::ReliableGameUpdateTwo, d, {4, 1, 2, 3, 4}));
        // None is 0xFF on the wire, so with the highest id this payload is three equal bytes.
        t.push_back(Golden("205 floor", T::ReliableGameUpdateTwo, Color(0xFFFF, TeamColor::None), {0xFF, 0xFF, 0xFF}));
        // Wire order is skip type, current player, initial player, pass count: 2, 1, 0, 2.
        ChangeTurnFeedback c;
        c.SkipType = SkipType::Repass;
        c.CurrentPlayer = TeamColor::Yellow;
        c.InitialPlayer = TeamColor::Blue;
        c.PlayerPassCount = 2;
        t.push_back(Golden("205 quiz", T::ReliableGameUpdateTwo, c, {2, 1, 0, 2}));
    }
    {
        Timer tm;
        tm.Seconds = 30;
        t.push_back(Golden("206 bubbles", T::ReliableGameUpdateThree, tm, {0, 30}));
        // Thirteen bytes: two enums, three two-byte scores, a four-byte right answer and the
        // answer. Incorrect is 0xFF, and the score 0x0203 shows as 2, 3.
        t.push_back(Golden("206 quiz", T::ReliableGameUpdateThree,
                           Feedback(FeedbackType::Incorrect, TeamColor::Blue, 100, 0x0203, 50, 2, AnswerOrder::Third),
                           {0xFF, 0, 0, 100, 2, 3, 0, 50, 0, 0, 0, 2, 2}));
        // 65535 is the largest right answer that survives the trip; 65536 would come back as 0.
        t.push_back(Golden("211 scores", T::ReliableGameUpdateEight,
                           Feedback(FeedbackType::Correct, TeamColor::Yellow, 0, 0, 0, 65535, AnswerOrder::First),
                           {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0}));
        // The 206 row already holds its own copy with 30 seconds.
        tm.Seconds = 0xFFFF;
        t.push_back(Golden("208 timer", T::ReliableGameUpdateFive, tm, {0xFF, 0xFF}));
    }
    t.push_back(Golden("207 invert", T::ReliableGameUpdateFour, Color(1, TeamColor::Yellow), {0, 1, 1}));
    {
        // The game comes before the player: Table is 2, Yellow is 1.
        PenaltyGameSign s;
        s.WhichGame = PenaltyGame::Table;
        s.WhichPlayer = TeamColor::Yellow;
        t.push_back(Golden("207 quiz", T::ReliableGameUpdateFour, s, {2, 1}));
    }
    t.push_back(Golden("208 special", T::ReliableGameUpdateFive, Color(2, TeamColor::Blue), {0, 2, 0}));
    // 0.5 is 0x3800 and 65504, the largest finite half, is 0x7BFF.
    t.push_back(Golden("209 shock", T::ReliableGameUpdateSix, V(0.5f, 0.0f, 65504.0f), {0x38, 0, 0, 0, 0x7B, 0xFF}));
    {
        // Two positions are six halves, 12 bytes: 3 is 0x4200, -1 is 0xBC00 and 0.25 is 0x3400.
        TableBallsPosition p;
        p.FirstBallSpawnPoint = V(1, 2, 3);
        p.SecondBallSpawnPoint = V(-1, 0, 0.25f);
        t.push_back(Golden("209 table", T::ReliableGameUpdateSix, p, {0x3C, 0, 0x40, 0, 0x42, 0, 0xBC, 0, 0, 0, 0x34, 0}));
        // The shot power is a half too: 10 = 1.25 * 2^3 gives 0x4900. Tags 209 and 214 carry the
        // same bytes.
        AppleLaunch a;
        a.Direction = V(0.25f, 1, -1);
        a.ShotPower = 10;
        t.push_back(Golden("209 apple", T::ReliableGameUpdateSix, a, {0x34, 0, 0x3C, 0, 0xBC, 0, 0x49, 0}));
        t.push_back(Golden("214 apple", T::ReliablePlayerInputThree, a, {0x34, 0, 0x3C, 0, 0xBC, 0, 0x49, 0}));
    }
    t.push_back(Golden("210 shock", T::ReliableGameUpdateSeven, NoPayload{}, {}));
    {
        // TotalScore adds a single byte, the points, after the ball.
        TableScore s;
        s.WhichBall = 1;
        s.TotalScore.Points = 3;
        t.push_back(Golden("210 table", T::ReliableGameUpdateSeven, s, {1, 3}));
        // The middle byte belongs to a value this row leaves at its default, so 1, 0, 1 also shows
        // that the outer two are not mixed up with it.
        AppleScore a;
        a.Left = true;
        a.Right = true;
        t.push_back(Golden("210 apple", T::ReliableGameUpdateSeven, a, {1, 0, 1}));
        t.push_back(Golden("216 apple", T::ReliablePlayerInputFive, a, {1, 0, 1}));
        ScoreStruct p;
        p.Points = 7;
        t.push_back(Golden("210 racket", T::ReliableGameUpdateSeven, p, {7}));
        t.push_back(Golden("216 racket", T::ReliablePlayerInputFive, p, {7}));
    }
    {
        // Four one-byte fields come before the points, which take two: 0x0150 is written as 01 50.
        PlayerBubbleInput b;
        b.GameMode = GameMode::Bolhas;
        b.BubbleType = BubbleType::Special;
        b.SpawnSlot = 9;
        b.Team = TeamColor::Yellow;
        b.PointBySize = 0x0150;
        t.push_back(Golden("212 bubbles", T::ReliablePlayerInputOne, b, {1, 5, 9, 1, 0x01, 0x50}));
        // The same two bytes, tile then count, open the "204 floor" payload.
        FakeFloorInput f;
        f.TilePathWorld = 2;
        f.TileCount = 3;
        t.push_back(Golden("212 floor", T::ReliablePlayerInputOne, f, {2, 3}));
        // The answer comes before the player, and Second is 1 because First is 0.
        PlayerQuestionInput q;
        q.Awnser = AnswerOrder::Second;
        q.WhichPlayer = TeamColor::Blue;
        t.push_back(Golden("212 quiz", T::ReliablePlayerInputOne, q, {1, 0}));
    }
    t.push_back(Golden("213", T::ReliablePlayerInputTwo, NoPayload{}, {}));
    // Negative zero keeps its sign bit as 0x8000. Since -0.0f == 0.0f, it is the byte comparison
    // that pins this.
    t.push_back(Golden("214 shock", T::ReliablePlayerInputThree, V(-0.0f, 1, 2), {0x80, 0, 0x3C, 0, 0x40, 0}));
    t.push_back(Golden("215", T::ReliablePlayerInputFour, NoPayload{}, {}));
    t.push_back(Golden("216 shock", T::ReliablePlayerInputFive, NoPayload{}, {}));
    {
        // For this tag the table round sends a bare index, while the shock round sends nothing.
        RawBallIndex r;
        r.index = 5;
        t.push_back(Golden("216 table", T::ReliablePlayerInputFive, r, {5}));
    }
    t.push_back(Golden("217", T::ReliablePlayerInputSix, NoPayload{}, {}));
    {
        // WhoPay takes three bytes, and each spawn point is a one-byte index here, not a position
        // as in "209 table".
        TableFirstSpawn s;
        s.WhoPay = Color(3, TeamColor::Blue);
        s.FirstBallSpawnPoint = 1;
        s.SecondBallSpawnPoint = 4;
        t.push_back(Golden("320 table", T::StartPenaltyGame, s, {0, 3, 0, 1, 4}));
        t.push_back(Golden("320 shock", T::StartPenaltyGame, Color(4, TeamColor::Yellow), {0, 4, 1}));
    }
    {
        // Both bytes are 1 here; Who comes before IsWinner.
        WinnerFlag w;
        w.Who = TeamColor::Yellow;
        w.IsWinner = true;
        t.push_back(Golden("321", T::EndPenaltyGame, w, {1, 1}));
    }
    t.push_back(Golden("322", T::ContinueGame, NoPayload{}, {}));
    // After the two ids and the method name comes a two-byte argument count. Each argument has its
    // own four-byte length, which includes the type byte: the integer needs 1 + 4 = 5, and the
    // string "x" needs 1 + 4 + 2 = 7 because it carries its own count.
    t.push_back(Golden("910", T::RPC, RpcData(5, 2, "Go", {int32_t(7), std::string("x"), true}),
                       Cat({{0, 5, 0, 2}, Str("Go"), {0, 3},
                            {0, 0, 0, 5, 5, 0, 0, 0, 7},
                            {0, 0, 0, 7, 7, 0, 0, 0, 2, 'x', 0},
                            {0, 0, 0, 2, 1, 1}})));
    {
        // A float argument is sent as its four raw bytes, high byte first, not as a half: 1.5f is
        // 3F C0 00 00.
        const uint32_t f = std::bit_cast<uint32_t>(1.5f);
        t.push_back(Golden("910 plain types", T::RPC,
                           RpcData(0xFFFF, 3, "", {uint8_t(200), int16_t(-2), uint16_t(0xBEEF), 1.5f, false}),
                           Cat({{0xFF, 0xFF, 0, 3}, Str(""), {0, 5},
                                {0, 0, 0, 2, 2, 200},
                                {0, 0, 0, 3, 3, 0xFF, 0xFE},
                                {0, 0, 0, 3, 4, 0xBE, 0xEF},
                                {0, 0, 0, 5, 6, uint8_t(f >> 24), uint8_t(f >> 16), uint8_t(f >> 8), uint8_t(f)},
                                {0, 0, 0, 2, 1, 0}})));
    }
    t.push_back(Golden("912", T::OnGetPlayersRequest, NoPayload{}, {}));
    t.push_back(Golden("914", T::PingPlayer, NoPayload{}, {}));
    return t;
}

}  // namespace wiretest
