/*
 * Puts the game-server payloads on the wire and reads them back. Serialize writes the fields one
 * after another into a PayloadWriter with no names or markers, and Deserialize takes them in the
 * same order from a PayloadReader, so both halves must be changed together or the later fields
 * shift. Enums travel as one byte through Put and Get, counted lists as a count followed by their
 * elements, and nested payloads call their own pair. Neither half returns a result: a failure is
 * recorded in the writer or reader.
 */
#include "online/shared/Payloads.h"

#include <algorithm>

namespace GameServer::Shared {

namespace {

// One byte holds the enum, so an enumerator above 255 would lose its high bits: 256 would go out
// as 0.
template <class E>
void Put(PayloadWriter& w, E e) {
    w.WriteByte(static_cast<uint8_t>(e));
}

// The byte is cast without a look at the enumerators, so a decoded enum can hold a value that has
// no name, and a switch over it needs a path for that case.
template <class E>
E Get(PayloadReader& r) {
    return static_cast<E>(r.ReadByte());
}

}  // namespace

const char* FirstConnectionStatusName(FirstConnectionStatus s) {
    switch (s) {
        case FirstConnectionStatus::Accepted: return "Accepted";
        case FirstConnectionStatus::Denied: return "Denied";
    }
    // Reached for a status byte outside the two named ones, which Get lets through.
    return "Unknown";
}

// All seven parts are strings, so a part moved in this list but not in DeserializeAvatar would
// still decode, only into the wrong field.
void SerializeAvatar(PayloadWriter& w, const WebPlayerAvatar& a) {
    for (const std::string* s : {&a.Hair, &a.SkinColor, &a.Silhouette, &a.Shirt, &a.Necklace, &a.Glasses, &a.Hat})
        w.WriteString(*s);
}
void DeserializeAvatar(PayloadReader& r, WebPlayerAvatar& a) {
    for (std::string* s : {&a.Hair, &a.SkinColor, &a.Silhouette, &a.Shirt, &a.Necklace, &a.Glasses, &a.Hat})
        *s = r.ReadString();
}

void PlayerBubbleInput::Serialize(PayloadWriter& w) const {
    Put(w, GameMode);
    Put(w, BubbleType);
    w.WriteByte(SpawnSlot);
    Put(w, Team);
    w.WriteUInt16(PointBySize);
}
void PlayerBubbleInput::Deserialize(PayloadReader& r) {
    // The member GameMode hides the enum of the same name inside the struct, so the type has to be
    // written with its namespace.
    GameMode = Get<GameServer::Shared::GameMode>(r);
    BubbleType = Get<GameServer::Shared::BubbleType>(r);
    SpawnSlot = r.ReadByte();
    Team = Get<TeamColor>(r);
    PointBySize = r.ReadUInt16();
}

// Yellow comes before blue here, while TeamScore and FinalScore send blue first. Mixing up the
// orders would swap the teams' points without a read error.
void BubbleDespawnByPlayerUpdate::Serialize(PayloadWriter& w) const {
    w.WriteByte(DespawnSlot);
    w.WriteUInt16(YellowTeamPoints);
    w.WriteUInt16(BlueTeamPoints);
}
void BubbleDespawnByPlayerUpdate::Deserialize(PayloadReader& r) {
    DespawnSlot = r.ReadByte();
    YellowTeamPoints = r.ReadUInt16();
    BlueTeamPoints = r.ReadUInt16();
}

// Maps the byte linearly onto 3 to 5: 0 gives 3.0, 51 gives 3.0 + 2.0 * 0.2 = 3.4 and 255 gives
// 5.0. The cast to float comes before the division, as an integer division would give 0 for every
// byte below 255.
float BubbleSpawn::TimeFloat() const { return 3.0f + 2.0f * std::min(static_cast<float>(Time) / 255.0f, 1.0f); }
// The same mapping onto 0.5 to 2: 51 gives 0.5 + 1.5 * 0.2 = 0.8 and 255 gives 2.0.
float BubbleSpawn::ScaleFloat() const { return 0.5f + 1.5f * std::min(static_cast<float>(Scale) / 255.0f, 1.0f); }

// The size is fixed: four single bytes and two 16-bit values, 8 bytes in all. WIRE_BYTES has to
// follow any change here, since BubblesGameUpdate hands it to ReadCount8 as the size of one
// element.
void BubbleSpawn::Serialize(PayloadWriter& w) const {
    w.WriteByte(SpawnSlot);
    Put(w, Type);
    w.WriteByte(Time);
    w.WriteByte(Scale);
    w.WriteUInt16(XValue);
    w.WriteUInt16(YValue);
}
void BubbleSpawn::Deserialize(PayloadReader& r) {
    SpawnSlot = r.ReadByte();
    Type = Get<BubbleType>(r);
    Time = r.ReadByte();
    Scale = r.ReadByte();
    XValue = r.ReadUInt16();
    YValue = r.ReadUInt16();
}

void BubblesGameUpdate::Serialize(PayloadWriter& w) const {
    Put(w, GameMode);
    w.WriteCount8(Bubbles.size());
    for (const auto& b : Bubbles) b.Serialize(w);
    w.WriteUInt16(YellowTeamPoints);
    w.WriteUInt16(BlueTeamPoints);
}
void BubblesGameUpdate::Deserialize(PayloadReader& r) {
    GameMode = Get<GameServer::Shared::GameMode>(r);
    const size_t n = r.ReadCount8(BubbleSpawn::WIRE_BYTES);
    // Replaces the whole list with n fresh elements, so an object that is read into twice keeps no
    // bubble of the first message.
    Bubbles.assign(n, BubbleSpawn{});
    for (auto& b : Bubbles) b.Deserialize(r);
    YellowTeamPoints = r.ReadUInt16();
    BlueTeamPoints = r.ReadUInt16();
}

void WinnerFlag::Serialize(PayloadWriter& w) const {
    Put(w, Who);
    w.WriteBool(IsWinner);
}
void WinnerFlag::Deserialize(PayloadReader& r) {
    Who = Get<TeamColor>(r);
    IsWinner = r.ReadBool();
}

void ScoreStruct::Serialize(PayloadWriter& w) const { w.WriteByte(Points); }
void ScoreStruct::Deserialize(PayloadReader& r) { Points = r.ReadByte(); }

// Half precision keeps 11 significant bits: whole numbers are exact up to 2048, but 2049 is
// rounded to a neighbour.
void SerializedVector3::Serialize(PayloadWriter& w) const {
    w.WriteHalf(Vector.x);
    w.WriteHalf(Vector.y);
    w.WriteHalf(Vector.z);
}
void SerializedVector3::Deserialize(PayloadReader& r) {
    Vector = {};
    Vector.x = r.ReadHalf();
    Vector.y = r.ReadHalf();
    Vector.z = r.ReadHalf();
}

// A 16-bit id and a colour byte make 3 bytes, the element size that PlayersTeamsColor passes on as
// WIRE_BYTES.
void PlayerTeamColor::Serialize(PayloadWriter& w) const {
    w.WriteUInt16(ConnectionID);
    Put(w, Color);
}
void PlayerTeamColor::Deserialize(PayloadReader& r) {
    ConnectionID = r.ReadUInt16();
    Color = Get<TeamColor>(r);
}

// The two spawn points are single bytes here, while TableBallsPosition sends members of the same
// names as nested payloads.
void TableFirstSpawn::Serialize(PayloadWriter& w) const {
    WhoPay.Serialize(w);
    w.WriteByte(FirstBallSpawnPoint);
    w.WriteByte(SecondBallSpawnPoint);
}
void TableFirstSpawn::Deserialize(PayloadReader& r) {
    WhoPay.Deserialize(r);
    FirstBallSpawnPoint = r.ReadByte();
    SecondBallSpawnPoint = r.ReadByte();
}

void TableBallsPosition::Serialize(PayloadWriter& w) const {
    FirstBallSpawnPoint.Serialize(w);
    SecondBallSpawnPoint.Serialize(w);
}
void TableBallsPosition::Deserialize(PayloadReader& r) {
    FirstBallSpawnPoint.Deserialize(r);
    SecondBallSpawnPoint.Deserialize(r);
}

void TableScore::Serialize(PayloadWriter& w) const {
    w.WriteByte(WhichBall);
    TotalScore.Serialize(w);
}
void TableScore::Deserialize(PayloadReader& r) {
    WhichBall = r.ReadByte();
    TotalScore.Deserialize(r);
}

void AppleLaunch::Serialize(PayloadWriter& w) const {
    Direction.Serialize(w);
    // Rounded like the vector's parts: 0.1 comes back as about 0.09998, so the received power
    // should not be compared for equality.
    w.WriteHalf(ShotPower);
}
void AppleLaunch::Deserialize(PayloadReader& r) {
    Direction.Deserialize(r);
    ShotPower = r.ReadHalf();
}

void AppleScore::Serialize(PayloadWriter& w) const {
    w.WriteBool(Left);
    w.WriteBool(Mid);
    w.WriteBool(Right);
}
void AppleScore::Deserialize(PayloadReader& r) {
    Left = r.ReadBool();
    Mid = r.ReadBool();
    Right = r.ReadBool();
}

void PenaltyGameSign::Serialize(PayloadWriter& w) const {
    Put(w, WhichGame);
    Put(w, WhichPlayer);
}
void PenaltyGameSign::Deserialize(PayloadReader& r) {
    WhichGame = Get<PenaltyGame>(r);
    WhichPlayer = Get<TeamColor>(r);
}

void PlayerSpawnData::Serialize(PayloadWriter& w) const {
    w.WriteUInt16(ConnectionID);
    w.WriteString(BackendID);
    w.WriteString(PlayerName);
    SerializeAvatar(w, PlayerAvatar);
}
void PlayerSpawnData::Deserialize(PayloadReader& r) {
    ConnectionID = r.ReadUInt16();
    BackendID = r.ReadString();
    PlayerName = r.ReadString();
    DeserializeAvatar(r, PlayerAvatar);
}

void PlayerSpawnMessage::Serialize(PayloadWriter& w) const {
    // Tested before the cast and before any byte is written, because a larger size would not fit
    // the signed count.
    if (PlayersToSpawn.size() > size_t(INT32_MAX)) return w.Refuse();
    w.WriteInt32(static_cast<int32_t>(PlayersToSpawn.size()));
    for (const auto& p : PlayersToSpawn) p.Serialize(w);
}
void PlayerSpawnMessage::Deserialize(PayloadReader& r) {
    // Strings make the entries vary in length, so the count is read with the smallest size an
    // entry can have, not with an exact one as for BubbleSpawn.
    const size_t n = r.ReadCount32(PlayerSpawnData::MIN_WIRE_BYTES);
    PlayersToSpawn.assign(n, PlayerSpawnData{});
    for (auto& p : PlayersToSpawn) p.Deserialize(r);
}

// Only the id travels, so a receiver has to find the player among those it learned of through
// PlayerSpawnData.
void PlayerDespawnData::Serialize(PayloadWriter& w) const { w.WriteUInt16(ConnectionID); }
void PlayerDespawnData::Deserialize(PayloadReader& r) { ConnectionID = r.ReadUInt16(); }

void PlayersTeamsColor::Serialize(PayloadWriter& w) const {
    w.WriteCount8(Players.size());
    for (const auto& p : Players) p.Serialize(w);
}
void PlayersTeamsColor::Deserialize(PayloadReader& r) {
    const size_t n = r.ReadCount8(PlayerTeamColor::WIRE_BYTES);
    Players.assign(n, PlayerTeamColor{});
    for (auto& p : Players) p.Deserialize(r);
}

void JoinRoomResponse::Serialize(PayloadWriter& w) const {
    w.WriteBool(acepted);
    w.WriteString(roomSceneName);
}
void JoinRoomResponse::Deserialize(PayloadReader& r) {
    acepted = r.ReadBool();
    roomSceneName = r.ReadString();
}

void JoinRoomFriendRequest::Serialize(PayloadWriter& w) const {
    w.WriteString(roomName);
    w.WriteString(friendId);
    w.WriteString(friendName);
}
void JoinRoomFriendRequest::Deserialize(PayloadReader& r) {
    roomName = r.ReadString();
    friendId = r.ReadString();
    friendName = r.ReadString();
}

void LeaveRoomRequest::Serialize(PayloadWriter& w) const { w.WriteString(roomName); }
void LeaveRoomRequest::Deserialize(PayloadReader& r) { roomName = r.ReadString(); }

// No connection id is sent here; FirstConnectionResponseData is the payload that carries it back.
void FirstConnectionRequestData::Serialize(PayloadWriter& w) const {
    w.WriteString(BackendID);
    w.WriteString(Name);
    SerializeAvatar(w, PlayerAvatar);
}
void FirstConnectionRequestData::Deserialize(PayloadReader& r) {
    BackendID = r.ReadString();
    Name = r.ReadString();
    DeserializeAvatar(r, PlayerAvatar);
}

void FirstConnectionResponseData::Serialize(PayloadWriter& w) const {
    w.WriteUInt16(ConnectionID);
    Put(w, Status);
}
void FirstConnectionResponseData::Deserialize(PayloadReader& r) {
    ConnectionID = r.ReadUInt16();
    Status = Get<FirstConnectionStatus>(r);
}

void TeamScore::Serialize(PayloadWriter& w) const {
    w.WriteUInt16(BlueTeamPoints);
    w.WriteUInt16(YellowTeamPoints);
}
void TeamScore::Deserialize(PayloadReader& r) {
    BlueTeamPoints = r.ReadUInt16();
    YellowTeamPoints = r.ReadUInt16();
}

// CurrentPlayer and InitialPlayer are colour bytes side by side, so swapping them in one half only
// would go unnoticed by the reader.
void ChangeTurnFeedback::Serialize(PayloadWriter& w) const {
    Put(w, SkipType);
    Put(w, CurrentPlayer);
    Put(w, InitialPlayer);
    w.WriteByte(PlayerPassCount);
}
void ChangeTurnFeedback::Deserialize(PayloadReader& r) {
    SkipType = Get<GameServer::Shared::SkipType>(r);
    CurrentPlayer = Get<TeamColor>(r);
    InitialPlayer = Get<TeamColor>(r);
    PlayerPassCount = r.ReadByte();
}

void AnswerFeedback::Serialize(PayloadWriter& w) const {
    Put(w, Feedback);
    Put(w, FeedbackTo);
    // TeamScore means the member of that name here, not the type; it writes its two scores blue
    // first.
    TeamScore.Serialize(w);
    w.WriteUInt16(PointsEarned);
    w.WriteInt32(RightAnswer);
    Put(w, Answer);
}
void AnswerFeedback::Deserialize(PayloadReader& r) {
    Feedback = Get<FeedbackType>(r);
    FeedbackTo = Get<TeamColor>(r);
    TeamScore.Deserialize(r);
    PointsEarned = r.ReadUInt16();
    // Two 16-bit reads, the second overwriting the first: the low 16 bits survive.
    RightAnswer = r.ReadUInt16();
    RightAnswer = r.ReadUInt16();
    Answer = Get<AnswerOrder>(r);
}

void QuestionOutput::Serialize(PayloadWriter& w) const {
    w.WriteByte(QuestionCounter);
    w.WriteString(Question);
    w.WriteString(AwnserOne);
    w.WriteString(AwnserTwo);
    w.WriteString(AwnserThree);
    Put(w, WhichOneResponds);
}
void QuestionOutput::Deserialize(PayloadReader& r) {
    QuestionCounter = r.ReadByte();
    Question = r.ReadString();
    AwnserOne = r.ReadString();
    AwnserTwo = r.ReadString();
    AwnserThree = r.ReadString();
    WhichOneResponds = Get<TeamColor>(r);
}

void PlayerQuestionInput::Serialize(PayloadWriter& w) const {
    Put(w, Awnser);
    Put(w, WhichPlayer);
}
void PlayerQuestionInput::Deserialize(PayloadReader& r) {
    Awnser = Get<AnswerOrder>(r);
    WhichPlayer = Get<TeamColor>(r);
}

// Whole seconds in 16 bits, so the longest time is 65535 s, a little over 18 hours.
void Timer::Serialize(PayloadWriter& w) const { w.WriteUInt16(Seconds); }
void Timer::Deserialize(PayloadReader& r) { Seconds = r.ReadUInt16(); }

// Ten 16-bit values, blue before yellow in each pair. Deserialize walks a list of pointers so that
// the values land in the members. Both lists must keep the same order, as a swap would still
// decode.
void FinalScore::Serialize(PayloadWriter& w) const {
    for (uint16_t v : {BlueBubbleScore, YellowBubbleScore, BluePassScore, YellowPassScore, BlueFloorScore,
                       YellowFloorScore, BluePieScore, YellowPieScore, BlueTotalScore, YellowTotalScore})
        w.WriteUInt16(v);
}
void FinalScore::Deserialize(PayloadReader& r) {
    for (uint16_t* v : {&BlueBubbleScore, &YellowBubbleScore, &BluePassScore, &YellowPassScore, &BlueFloorScore,
                        &YellowFloorScore, &BluePieScore, &YellowPieScore, &BlueTotalScore, &YellowTotalScore})
        *v = r.ReadUInt16();
}

// The points are signed 32-bit values here, unlike the unsigned 16-bit scores of TeamScore, so the
// two cannot share a reader.
void FakeFloorStartGame::Serialize(PayloadWriter& w) const {
    FirstPlayer.Serialize(w);
    w.WriteByte(SortedFloorType);
    w.WriteInt32(BluePoints);
    w.WriteInt32(YellowPoints);
}
void FakeFloorStartGame::Deserialize(PayloadReader& r) {
    FirstPlayer.Deserialize(r);
    SortedFloorType = r.ReadByte();
    BluePoints = r.ReadInt32();
    YellowPoints = r.ReadInt32();
}

void FakeFloorInput::Serialize(PayloadWriter& w) const {
    w.WriteByte(TilePathWorld);
    w.WriteByte(TileCount);
}
void FakeFloorInput::Deserialize(PayloadReader& r) {
    TilePathWorld = r.ReadByte();
    TileCount = r.ReadByte();
}

// The nested input puts its two bytes first and the colour byte follows, so a field added to
// FakeFloorInput also changes this message.
void FakeFloorGameUpdate::Serialize(PayloadWriter& w) const {
    PreviousPlayerInput.Serialize(w);
    Put(w, NextPlayer);
}
void FakeFloorGameUpdate::Deserialize(PayloadReader& r) {
    PreviousPlayerInput.Deserialize(r);
    NextPlayer = Get<TeamColor>(r);
}

void RpcData::Serialize(PayloadWriter& w) const {
    // The count field must match the arguments that follow it.
    if (rpcParameters.size() != paramentersLength) return w.Refuse();
    w.WriteUInt16(networkObjectID);
    w.WriteUInt16(rpcTarget);
    w.WriteString(methodName);
    w.WriteUInt16(paramentersLength);
    // Each argument is wrapped as a byte array of its own, so the reader can tell where it ends.
    // One that could not be converted goes out as an empty array, which the receiver refuses.
    for (const auto& p : rpcParameters) w.WriteBytes(ObjectToByteConverter::ObjectToByteArray(p));
}
// The announced count is checked against the bytes left before anything is reserved, so a short
// message cannot ask for a large allocation. With 11 bytes left, 11 / 4 = 2, so a count of 3 fails
// the reader and n becomes 0.
void RpcData::Deserialize(PayloadReader& r) {
    networkObjectID = r.ReadUInt16();
    rpcTarget = r.ReadUInt16();
    methodName = r.ReadString();
    paramentersLength = r.ReadUInt16();
    // Every argument is a byte array of at least its 4-byte count.
    const size_t n = r.Remaining() / 4 >= paramentersLength ? paramentersLength : (r.Fail(), 0);
    rpcParameters.clear();
    rpcParameters.reserve(n);
    for (size_t i = 0; i < n && !r.Failed(); ++i) {
        auto value = ObjectToByteConverter::ByteArrayToObject(r.ReadBytes());
        // One argument without a value fails the whole call; skipping it would shift the later
        // ones onto the wrong parameters.
        if (!value) return r.Fail();
        rpcParameters.push_back(std::move(*value));
    }
}

}  // namespace GameServer::Shared
