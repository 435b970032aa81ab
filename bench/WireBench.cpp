// Write and read throughput of the game-server wire over one match's traffic: the handshake,
// the room, a bubbles round, the quiz's questions and answers, a penalty game and the end,
// each message framed as on TCP and deframed back.
#include <benchmark/benchmark.h>

#include <memory>

#include "online/shared/NetworkingTags.h"
#include "online/shared/Payloads.h"
#include "platform/realtime/wire/Framing.h"
#include "platform/realtime/wire/NetMessage.h"

using namespace GameServer::Shared;
using T = NetworkingTags;

namespace {

// The match as an ordered list of tag and payload. The order matters: BM_ReadMatch pairs the i-th
// frame with the i-th message.
struct Traffic {
    std::vector<std::pair<uint16_t, std::unique_ptr<IWirePayload>>> messages;
    // Takes the record by value and moves it to the heap behind the common payload type, so
    // callers can go on using their own copy.
    template <class R>
    void Add(T tag, R r) {
        messages.emplace_back(uint16_t(tag), std::make_unique<R>(std::move(r)));
    }
};

// Built on the first call and kept for the life of the process. Both benchmarks call it ahead of
// their loops, so building it is not timed. It holds 251 messages: 4 to set up, 180 for the
// bubbles, 36 for the quiz, 30 launches and the final score.
const Traffic& Match() {
    static const Traffic t = [] {
        Traffic m;
        m.Add(T::FirstConnectionRequest, FirstConnectionRequestData("backend-0123456789", "Jogadora", WebPlayerAvatar{
            "7afec6af-a4f1-4ed3-9348-762425ce6c9b", "7e1135d8-fcd8-484e-9d45-ac0dc48efa7a", "0",
            "6a680af3-7766-4904-bb85-632d58ae9f61", "fe828814-68e0-4cd6-bb71-24d2278684e7",
            "a4707a56-56fe-4b65-9069-d3d4746f0c4e", "c1de20dd-23f6-4d45-a9b1-7b82f70c020a"}));
        m.Add(T::FirstConnectionResponse, FirstConnectionResponseData(7, FirstConnectionStatus::Accepted));
        PlayerSpawnMessage room;
        for (uint16_t id : {7, 9}) {
            PlayerSpawnData p;
            p.ConnectionID = id;
            p.BackendID = "backend-" + std::to_string(id);
            p.PlayerName = "Jogador " + std::to_string(id);
            p.PlayerAvatar.Hair = "7afec6af-a4f1-4ed3-9348-762425ce6c9b";
            room.PlayersToSpawn.push_back(p);
        }
        m.Add(T::OnEnterRoom, room);
        PlayersTeamsColor colors;
        colors.Players = {PlayerTeamColor(7, TeamColor::Blue), PlayerTeamColor(9, TeamColor::Yellow)};
        m.Add(T::PlayersTeamsColor, colors);
        // Sixty seconds of play with three messages each: the spawns, one player's input and the
        // timer.
        for (int second = 0; second < 60; ++second) {
            BubblesGameUpdate u;
            u.GameMode = GameMode::Bolhas;
            for (uint8_t slot = 0; slot < 4; ++slot) {
                BubbleSpawn b;
                b.SpawnSlot = slot;
                // The last second gives 59 x 4 = 236, which still fits in the byte. From 64
                // seconds on the value would wrap around to zero.
                b.Time = uint8_t(second * 4);
                b.Scale = 128;
                // Positions travel as half-precision floats. The values used here, 0 to 0.75 in
                // quarters and -1.5, are exact in that format.
                b.XValue = realtime::PayloadWriter::FloatToHalf(0.25f * slot);
                b.YValue = realtime::PayloadWriter::FloatToHalf(-1.5f);
                u.Bubbles.push_back(b);
            }
            m.Add(T::ReliableGameUpdateOne, u);
            PlayerBubbleInput in;
            in.GameMode = GameMode::Bolhas;
            in.PointBySize = 40;
            m.Add(T::ReliablePlayerInputOne, in);
            Timer timer;
            timer.Seconds = uint16_t(60 - second);
            m.Add(T::ReliableGameUpdateThree, timer);
        }
        for (int q = 0; q < 12; ++q) {
            QuestionOutput question;
            question.QuestionCounter = uint8_t(q + 1);
            // The accented letters take two bytes each in UTF-8, so the text is longer on the wire
            // than its count of characters.
            question.Question = "Qual é a capital do país onde fica a maior floresta tropical do mundo?";
            question.AwnserOne = "Brasília";
            question.AwnserTwo = "Lima";
            question.AwnserThree = "Bogotá";
            m.Add(T::ReliableGameUpdateOne, question);
            PlayerQuestionInput answer;
            m.Add(T::ReliablePlayerInputOne, answer);
            AnswerFeedback fb;
            fb.RightAnswer = 1;
            m.Add(T::ReliableGameUpdateThree, fb);
        }
        for (int move = 0; move < 30; ++move) {
            AppleLaunch launch;
            // The direction changes with each launch, from 0 to about 2.9 in the first component,
            // so the thirty messages are not identical.
            launch.Direction.Vector = {0.1f * move, 1.0f, -0.5f};
            launch.ShotPower = 12.5f;
            m.Add(T::ReliablePlayerInputThree, launch);
        }
        FinalScore end;
        end.BlueTotalScore = 900;
        m.Add(T::EndGame, end);
        return m;
    }();
    return t;
}

// Encodes the whole match once to learn its framed size. BM_WriteMatch calls it after its loop, so
// this extra pass stays out of the timing.
size_t MatchBytes() {
    size_t n = 0;
    for (const auto& [tag, p] : Match().messages) n += realtime::EncodeGameFrame(tag, realtime::NetMessage(tag, *p).Payload()).size();
    return n;
}

void BM_WriteMatch(benchmark::State& state) {
    const auto& match = Match();
    for (auto _ : state) {
        for (const auto& [tag, p] : match.messages) {
            // The message is built anew for each payload inside the loop, so the cost of making it
            // counts along with the framing.
            const realtime::NetMessage msg(tag, *p);
            auto frame = realtime::EncodeGameFrame(tag, msg.Payload());
            // Keeps the compiler from discarding a frame that nothing else reads.
            benchmark::DoNotOptimize(frame.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(MatchBytes()));
}
BENCHMARK(BM_WriteMatch);

// Deframing and reading each payload as its record.
void BM_ReadMatch(benchmark::State& state) {
    const auto& match = Match();
    // All the frames back to back in one buffer, prepared before timing, so the deframer gets the
    // match in a single Feed.
    std::vector<uint8_t> stream;
    for (const auto& [tag, p] : match.messages) {
        auto f = realtime::EncodeGameFrame(tag, realtime::NetMessage(tag, *p).Payload());
        stream.insert(stream.end(), f.begin(), f.end());
    }
    for (auto _ : state) {
        // A fresh deframer and frame list for each pass, so nothing carries over from the pass
        // before. The reserve keeps the list from regrowing.
        realtime::Deframer d;
        std::vector<realtime::Frame> frames;
        frames.reserve(match.messages.size());
        d.Feed(stream, frames);
        for (size_t i = 0; i < frames.size(); ++i) {
            realtime::PayloadReader r(frames[i].body);
            // Reads into the record that produced the frame, which has the right type by position.
            // It writes to the objects shared through Match(), as the const list does not make the
            // payloads behind its pointers const.
            match.messages[i].second->Deserialize(r);
            // Uses the reader's final state, so the check that ends each read stays in the
            // measured work.
            benchmark::DoNotOptimize(r.Complete());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_ReadMatch);

}  // namespace

BENCHMARK_MAIN();
