/*
 * Offers one function pointer per game-server record type, so a caller can pick a reader by
 * number. Each reader parses the bytes and, if they parse, writes the record out again and reads
 * that back, aborting the process when the round trip fails. Bytes that do not parse just return
 * false.
 */
#pragma once
// Every game-server record by index, for the wire fuzz target and its seeds.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "online/shared/Payloads.h"
#include "platform/realtime/wire/NetMessage.h"

namespace fuzz {

// Reads `bytes` as R; a record that reads must write back to bytes that read again.
template <class R>
bool ReadRecord(std::span<const uint8_t> bytes) {
    const auto message = realtime::NetMessage::Received(0, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    R record;
    if (!message.Read(record)) return false;
    const realtime::NetMessage again(0, record);
    R back;
    // The test is that the rewritten bytes can be sent and read, not that back equals record.
    if (!again.Sendable() || !again.Read(back)) std::abort();
    return true;
}

using RecordReader = bool (*)(std::span<const uint8_t>);

inline const std::vector<RecordReader>& WireRecords() {
    using namespace GameServer::Shared;
    // The position is the record's number. The wire target takes (first byte - 2) % size, so with
    // these 34 entries byte 2 picks PlayerBubbleInput and byte 36 picks it again. Inserting or
    // reordering entries changes which record a saved input reaches.
    static const std::vector<RecordReader> all{
        ReadRecord<PlayerBubbleInput>,   ReadRecord<BubbleDespawnByPlayerUpdate>, ReadRecord<BubbleSpawn>,
        ReadRecord<BubblesGameUpdate>,   ReadRecord<WinnerFlag>,                  ReadRecord<ScoreStruct>,
        ReadRecord<SerializedVector3>,   ReadRecord<PlayerTeamColor>,             ReadRecord<TableFirstSpawn>,
        ReadRecord<TableBallsPosition>,  ReadRecord<TableScore>,                  ReadRecord<AppleLaunch>,
        ReadRecord<AppleScore>,          ReadRecord<PenaltyGameSign>,             ReadRecord<PlayerSpawnData>,
        ReadRecord<PlayerSpawnMessage>,  ReadRecord<PlayerDespawnData>,           ReadRecord<PlayersTeamsColor>,
        ReadRecord<JoinRoomResponse>,    ReadRecord<JoinRoomFriendRequest>,       ReadRecord<LeaveRoomRequest>,
        ReadRecord<FirstConnectionRequestData>, ReadRecord<FirstConnectionResponseData>, ReadRecord<TeamScore>,
        ReadRecord<ChangeTurnFeedback>,  ReadRecord<AnswerFeedback>,              ReadRecord<QuestionOutput>,
        ReadRecord<PlayerQuestionInput>, ReadRecord<Timer>,                       ReadRecord<FinalScore>,
        ReadRecord<FakeFloorStartGame>,  ReadRecord<FakeFloorInput>,              ReadRecord<FakeFloorGameUpdate>,
        ReadRecord<RpcData>,
    };
    return all;
}

}  // namespace fuzz
