/*
 * Declares the plain data records for the bubble, penalty, quiz, pie and floor games, for rooms
 * and connections, and for remote calls. Each record writes itself to a PayloadWriter and fills
 * itself from a PayloadReader, through the pair of methods that WIRE_RECORD adds. Larger records
 * hold smaller ones as members, so a change to a small record such as PlayerTeamColor reaches each
 * record that contains it. The size constants give the exact or least bytes of one element, so
 * that a list's count can be weighed against the bytes left. Both ends must agree on field order
 * and width, because the types carry no field names or tags.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "online/shared/ObjectToByteConverter.h"
#include "online/shared/SharedEnums.h"
#include "online/shared/WebPlayerAvatar.h"
#include "platform/realtime/wire/IWirePayload.h"

// Every record that travels between the game and the game server. Fields are in wire order;
// records hold data only and keep out-of-range values as read.
namespace GameServer::Shared {

using realtime::IWirePayload;
using realtime::PayloadReader;
using realtime::PayloadWriter;

// Goes last in a record, with the record's own name as argument. The defaulted comparison is
// memberwise, so nested records, strings and vectors compare by content, and a newly added field
// takes part without further work.
#define WIRE_RECORD(Name)                                  \
    void Serialize(PayloadWriter& w) const override;       \
    void Deserialize(PayloadReader& r) override;           \
    bool operator==(const Name&) const = default;

// The avatar record nests inline in the records that carry it.
void SerializeAvatar(PayloadWriter& w, const WebPlayerAvatar& a);
void DeserializeAvatar(PayloadReader& r, WebPlayerAvatar& a);
// Seven empty strings: the least bytes an avatar takes.
inline constexpr size_t AVATAR_MIN_WIRE_BYTES = 7 * 4;

// Plain coordinates with no wire form of their own: SerializedVector3 sends them as half floats,
// while SerializationExtensions::WriteVector3 sends full floats. The two forms cannot be read with
// each other's reader.
struct Vector3f {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3f&) const = default;
};

// ---- Bubbles round ----
struct PlayerBubbleInput : IWirePayload {
    // The type is written in full because the member takes the same name, which hides the short
    // type name inside the struct.
    GameServer::Shared::GameMode GameMode = GameServer::Shared::GameMode::Pregame;
    GameServer::Shared::BubbleType BubbleType = GameServer::Shared::BubbleType::Yellow;
    uint8_t SpawnSlot = 0;
    TeamColor Team = TeamColor::Blue;
    uint16_t PointBySize = 0;
    WIRE_RECORD(PlayerBubbleInput)
};

// Yellow first.
struct BubbleDespawnByPlayerUpdate : IWirePayload {
    uint8_t DespawnSlot = 0;
    uint16_t YellowTeamPoints = 0;
    uint16_t BlueTeamPoints = 0;
    WIRE_RECORD(BubbleDespawnByPlayerUpdate)
};

// Holds the values as encoded, not as game units; the accessors below decode them on demand.
// Equality therefore compares the raw bytes and half floats.
struct BubbleSpawn : IWirePayload {
    uint8_t SpawnSlot = 0;
    BubbleType Type = BubbleType::Yellow;
    uint8_t Time = 0;
    uint8_t Scale = 0;
    uint16_t XValue = 0;  // half float
    uint16_t YValue = 0;  // half float
    // Four single bytes and two 16-bit halves: 4 * 1 + 2 * 2 = 8. Must change together with the
    // fields.
    static constexpr size_t WIRE_BYTES = 8;

    float TimeFloat() const;   // 3 to 5 s
    float ScaleFloat() const;  // 0.5 to 2.0
    float XFloat() const { return PayloadReader::HalfToFloat(XValue); }
    float YFloat() const { return PayloadReader::HalfToFloat(YValue); }
    WIRE_RECORD(BubbleSpawn)
};

// One-byte element count: more than 255 bubbles refuse the payload.
struct BubblesGameUpdate : IWirePayload {
    GameServer::Shared::GameMode GameMode = GameServer::Shared::GameMode::Bolhas;
    // With the one-byte count, a full list is 255 * BubbleSpawn::WIRE_BYTES = 2040 bytes of
    // elements.
    std::vector<BubbleSpawn> Bubbles;
    uint16_t YellowTeamPoints = 0;
    uint16_t BlueTeamPoints = 0;
    WIRE_RECORD(BubblesGameUpdate)
};

// ---- Penalty games ----
struct WinnerFlag : IWirePayload {
    TeamColor Who = TeamColor::Blue;
    bool IsWinner = false;
    WIRE_RECORD(WinnerFlag)
};

struct ScoreStruct : IWirePayload {
    uint8_t Points = 0;
    WIRE_RECORD(ScoreStruct)
};

// Three half floats.
struct SerializedVector3 : IWirePayload {
    // Kept as full floats in memory, so a record that has been sent and read may differ from its
    // source. A half float has 11 significant bits: 2048 survives, 2049 has no exact form.
    Vector3f Vector;
    WIRE_RECORD(SerializedVector3)
};

struct PlayerTeamColor : IWirePayload {
    // Needed because the constructor below suppresses the implicit default one, and records that
    // hold a PlayerTeamColor member start from an empty value.
    PlayerTeamColor() = default;
    PlayerTeamColor(uint16_t id, TeamColor c) : ConnectionID(id), Color(c) {}
    uint16_t ConnectionID = 0;
    TeamColor Color = TeamColor::Blue;
    // Two bytes of ConnectionID and one of Color; 255 entries in PlayersTeamsColor come to 765
    // bytes.
    static constexpr size_t WIRE_BYTES = 3;
    WIRE_RECORD(PlayerTeamColor)
};

struct TableFirstSpawn : IWirePayload {
    PlayerTeamColor WhoPay;
    uint8_t FirstBallSpawnPoint = 0;
    uint8_t SecondBallSpawnPoint = 0;
    WIRE_RECORD(TableFirstSpawn)
};

struct TableBallsPosition : IWirePayload {
    // Shares its member names with TableFirstSpawn, but here they are coordinates and there single
    // bytes.
    SerializedVector3 FirstBallSpawnPoint;
    SerializedVector3 SecondBallSpawnPoint;
    WIRE_RECORD(TableBallsPosition)
};

struct TableScore : IWirePayload {
    uint8_t WhichBall = 0;
    ScoreStruct TotalScore;
    WIRE_RECORD(TableScore)
};

struct AppleLaunch : IWirePayload {
    SerializedVector3 Direction;
    // Loses precision as the vector components do, so compare a received value with a tolerance.
    float ShotPower = 0;  // sent as a half float
    WIRE_RECORD(AppleLaunch)
};

struct AppleScore : IWirePayload {
    bool Left = false, Mid = false, Right = false;
    WIRE_RECORD(AppleScore)
};

struct PenaltyGameSign : IWirePayload {
    PenaltyGame WhichGame = PenaltyGame::Shock;
    TeamColor WhichPlayer = TeamColor::Blue;
    WIRE_RECORD(PenaltyGameSign)
};

// ---- Room and players ----
struct PlayerSpawnData : IWirePayload {
    uint16_t ConnectionID = 0;
    std::string BackendID;
    std::string PlayerName;
    WebPlayerAvatar PlayerAvatar;
    // ConnectionID, two empty strings of 4 bytes each and an empty avatar: 2 + 4 + 4 + 28 = 38.
    // Ten players can thus never take fewer than 380 bytes.
    static constexpr size_t MIN_WIRE_BYTES = 2 + 4 + 4 + AVATAR_MIN_WIRE_BYTES;
    WIRE_RECORD(PlayerSpawnData)
};

struct PlayerSpawnMessage : IWirePayload {
    std::vector<PlayerSpawnData> PlayersToSpawn;
    WIRE_RECORD(PlayerSpawnMessage)
};

struct PlayerDespawnData : IWirePayload {
    uint16_t ConnectionID = 0;
    WIRE_RECORD(PlayerDespawnData)
};

// One-byte element count: more than 255 entries refuse the payload.
struct PlayersTeamsColor : IWirePayload {
    std::vector<PlayerTeamColor> Players;
    WIRE_RECORD(PlayersTeamsColor)
};

struct JoinRoomResponse : IWirePayload {
    bool acepted = false;
    std::string roomSceneName;
    WIRE_RECORD(JoinRoomResponse)
};

struct JoinRoomFriendRequest : IWirePayload {
    std::string roomName;
    std::string friendId;
    std::string friendName;
    WIRE_RECORD(JoinRoomFriendRequest)
};

struct LeaveRoomRequest : IWirePayload {
    LeaveRoomRequest() = default;
    // Explicit, so a bare string does not turn into a request by accident. In the initialiser the
    // inner roomName is the parameter, which hides the member.
    explicit LeaveRoomRequest(std::string roomName) : roomName(std::move(roomName)) {}
    std::string roomName;
    WIRE_RECORD(LeaveRoomRequest)
};

// ---- Connection ----
struct FirstConnectionRequestData : IWirePayload {
    FirstConnectionRequestData() = default;
    FirstConnectionRequestData(std::string backendID, std::string name, WebPlayerAvatar avatar)
        : BackendID(std::move(backendID)), Name(std::move(name)), PlayerAvatar(std::move(avatar)) {}
    std::string BackendID;
    std::string Name;
    WebPlayerAvatar PlayerAvatar;
    WIRE_RECORD(FirstConnectionRequestData)
};

// Declared Status first; on the wire ConnectionID comes first.
struct FirstConnectionResponseData : IWirePayload {
    FirstConnectionResponseData() = default;
    // Takes the arguments in wire order, while the initialisers follow the declaration order.
    FirstConnectionResponseData(uint16_t connectionID, FirstConnectionStatus status)
        : Status(status), ConnectionID(connectionID) {}
    FirstConnectionStatus Status = FirstConnectionStatus::Accepted;
    uint16_t ConnectionID = 0;
    WIRE_RECORD(FirstConnectionResponseData)
};

// ---- Quiz and pie round ----
struct TeamScore : IWirePayload {
    // Blue comes first here, unlike in the bubble records. Both fields have the same type, so a
    // swap would compile without a word.
    uint16_t BlueTeamPoints = 0;
    uint16_t YellowTeamPoints = 0;
    WIRE_RECORD(TeamScore)
};

struct ChangeTurnFeedback : IWirePayload {
    GameServer::Shared::SkipType SkipType = GameServer::Shared::SkipType::None;
    TeamColor CurrentPlayer = TeamColor::Blue;
    TeamColor InitialPlayer = TeamColor::Blue;
    uint8_t PlayerPassCount = 0;
    WIRE_RECORD(ChangeTurnFeedback)
};

// RightAnswer goes out as 4 bytes and comes back as its low 16 bits.
struct AnswerFeedback : IWirePayload {
    FeedbackType Feedback = FeedbackType::Correct;
    TeamColor FeedbackTo = TeamColor::Blue;
    GameServer::Shared::TeamScore TeamScore;
    uint16_t PointsEarned = 0;
    // Only 0 to 65535 survives the trip unchanged: 70000 would come back as 70000 - 65536 = 4464.
    int32_t RightAnswer = 0;
    AnswerOrder Answer = AnswerOrder::First;
    WIRE_RECORD(AnswerFeedback)
};

struct QuestionOutput : IWirePayload {
    uint8_t QuestionCounter = 0;
    std::string Question;
    std::string AwnserOne, AwnserTwo, AwnserThree;
    TeamColor WhichOneResponds = TeamColor::Blue;
    WIRE_RECORD(QuestionOutput)
};

struct PlayerQuestionInput : IWirePayload {
    AnswerOrder Awnser = AnswerOrder::First;
    TeamColor WhichPlayer = TeamColor::Blue;
    WIRE_RECORD(PlayerQuestionInput)
};

struct Timer : IWirePayload {
    uint16_t Seconds = 0;
    WIRE_RECORD(Timer)
};

struct FinalScore : IWirePayload {
    // Pairs of blue and yellow, one pair per round and the totals last. The totals are fields of
    // their own; nothing in the record derives them from the others.
    uint16_t BlueBubbleScore = 0, YellowBubbleScore = 0, BluePassScore = 0, YellowPassScore = 0,
             BlueFloorScore = 0, YellowFloorScore = 0, BluePieScore = 0, YellowPieScore = 0,
             BlueTotalScore = 0, YellowTotalScore = 0;
    WIRE_RECORD(FinalScore)
};

// ---- Fake floor ----
struct FakeFloorStartGame : IWirePayload {
    PlayerTeamColor FirstPlayer;
    uint8_t SortedFloorType = 0;
    // Signed 32-bit, unlike the 16-bit points of the other score records.
    int32_t BluePoints = 0;
    int32_t YellowPoints = 0;
    WIRE_RECORD(FakeFloorStartGame)
};

struct FakeFloorInput : IWirePayload {
    uint8_t TilePathWorld = 0;
    uint8_t TileCount = 0;
    WIRE_RECORD(FakeFloorInput)
};

struct FakeFloorGameUpdate : IWirePayload {
    FakeFloorInput PreviousPlayerInput;
    TeamColor NextPlayer = TeamColor::Blue;
    WIRE_RECORD(FakeFloorGameUpdate)
};

// ---- Remote calls ----
// Each argument travels as one ObjectToByteConverter image; an image that does not convert
// back to a plain value makes the record malformed.
struct RpcData : IWirePayload {
    RpcData() = default;
    // paramentersLength reads the size before rpcParameters is moved from, because members are
    // initialised in declaration order and it is declared first. Swapping the two declarations
    // would make it read the moved-from vector. The count holds at most 65535.
    RpcData(uint16_t networkObjectID, uint16_t rpcTarget, std::string methodName, std::vector<RpcValue> rpcParameters)
        : networkObjectID(networkObjectID), rpcTarget(rpcTarget), methodName(std::move(methodName)),
          paramentersLength(static_cast<uint16_t>(rpcParameters.size())), rpcParameters(std::move(rpcParameters)) {}
    uint16_t networkObjectID = 0;
    uint16_t rpcTarget = 0;
    std::string methodName;
    // Tied to the vector by the constructor alone; code that changes rpcParameters afterwards has
    // to update this as well.
    uint16_t paramentersLength = 0;
    std::vector<RpcValue> rpcParameters;
    WIRE_RECORD(RpcData)
};

#undef WIRE_RECORD

}  // namespace GameServer::Shared
