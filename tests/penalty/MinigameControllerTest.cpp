/*
 * Checks the shared rules of the thirty-second throw games with a minimal TestGame whose score the
 * tests write directly. StartGame builds the scene with blue paying, then the tests advance time
 * and read the outcome from the fixture's recorded sounds and results. Scoring, the countdown,
 * disconnect verdicts, duplicate controllers and the recoverable snapshot go through that game.
 * The last test needs no controller: it drops a ShootedObject on differently tagged surfaces.
 */
#include <any>
#include <array>

#include "match/events/BusHandlers.h"
#include "minigames/penalty/MinigameController.h"
#include "minigames/penalty/ShootedObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/penalty/PenaltyFixture.h"

using penaltytest::PenaltyTest;
using Keldrun::SceneName;

namespace {

class TestShooter : public BaseShooter {};

// The smallest throw game: hits are counted by the test.
class TestGame : public MinigameController<TestGame> {};

// Keeps each time the controller sends to its header, so a test can check both the values and how
// many updates were made.
class RecordingHeader : public engine::Component, public IGameplayHeader {
public:
    std::vector<float> shown;
    void UpdateTimer(float time, float) override { shown.push_back(time); }
};

class MinigameControllerTest : public PenaltyTest {
protected:
    // Makes `copies` controllers in one scene, but gives the header and shooter to the first
    // alone. The turn is written after Initialize, because Info is used there, and before the
    // load, so the game starts with blue already paying. The game pointer is taken last, once the
    // scene exists.
    void StartGame(int copies = 1) {
        Register("Minigame_Maca", [this, copies](engine::Scene&) {
            for (int i = 0; i < copies; ++i) {
                auto* go = engine::GameObject::Create("Game" + std::to_string(i));
                auto* g = go->AddComponent<TestGame>();
                g->sceneName = SceneName::Minigame_Maca;
                if (i == 0) {
                    header = go->AddComponent<RecordingHeader>();
                    shooter = go->AddComponent<TestShooter>();
                    g->header = engine::Ref<engine::Component>(header);
                    g->shooter = engine::Ref<BaseShooter>(shooter);
                }
            }
        });
        SinglePlayerManager::Initialize();
        SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Azul, GameState::Paga);
        LoadNow("Minigame_Maca");
        game = TestGame::Instance();
    }
    TestGame* game = nullptr;
    RecordingHeader* header = nullptr;
    TestShooter* shooter = nullptr;
};

// The target is 3 hits within 30 seconds. The clock moves in whole seconds: at 29.2 s it has
// dropped 29 times and stands at 1, so a third hit still wins, while at 31.5 s it is already at 0
// and the same 3 hits lose. The row with 4 hits shows that passing the target in one step wins
// too.
TEST_F(MinigameControllerTest, ScoreAgainstTheClock) {
    struct Case {
        const char* name;
        double hitAt;  // seconds after the start
        int hits;      // landed together
        bool victory;
    };
    const Case cases[] = {
        {"last hit with 1 s left", 29.2, 3, true},
        {"two hits in one step past the target", 10, 4, true},
        {"target reached once the time is up", 31.5, 3, false},
        {"too few hits", 30.5, 2, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh fixture. The test framework has already run SetUp once, so the
        // loop tears that down first, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        StartGame();
        ASSERT_TRUE(game);
        EXPECT_EQ(SinglePlayerManager::GetState(), GameState::Minigame);
        StepSeconds(c.hitAt);
        game->score += c.hits;
        Step();
        EXPECT_TRUE(game->gameIsOver);
        EXPECT_FALSE(shooter->Enabled());
        // The outcome is fixed at once but its result is published about three seconds later, so
        // the wait is slightly longer than that.
        StepSeconds(3.1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.victory);
        EXPECT_EQ(CountSound(c.victory ? "Won_Maze" : "Tempo_Esgotado"), 1);
        StepSeconds(0.5);
        EXPECT_EQ(ResultTitle(), c.victory ? "Venceu" : "Perdeu");
    }
}

TEST_F(MinigameControllerTest, CountdownCountsFromThirtyAndSoundsOnceFromSixToFive) {
    StartGame();
    // After 24.5 s the clock has dropped 24 times, 30 - 24 = 6, and is still silent. One second
    // later it goes from 6 to 5, which is the change that sounds.
    StepSeconds(24.5);
    EXPECT_EQ(CountSound("Contagem"), 0);
    EXPECT_FLOAT_EQ(game->Timer(), 6);
    StepSeconds(1);
    EXPECT_EQ(CountSound("Contagem"), 1);
    EXPECT_FLOAT_EQ(game->Timer(), 5);
    StepSeconds(6);  // time up, the result still to come (the scene goes with the card)
    EXPECT_EQ(CountSound("Contagem"), 1);
    // Showing 30 down to 0 takes 31 updates, one for each value with both ends included.
    ASSERT_GE(header->shown.size(), 31u);
    EXPECT_FLOAT_EQ(header->shown[0], 30);
    EXPECT_FLOAT_EQ(header->shown[1], 29);
    EXPECT_FLOAT_EQ(header->shown.back(), 0);  // keeps showing 0 after the defeat
    // A positive write no longer brings the time back.
    game->SetTimer(10);
    EXPECT_FLOAT_EQ(game->Timer(), 0);
}

TEST_F(MinigameControllerTest, OutcomeIsDecidedOnceWhateverElseArrives) {
    StartGame();
    StepSeconds(5);
    game->score = 3;
    Step();
    // The win is already decided when a losing disconnect verdict and a direct EndGame(false)
    // arrive. Neither may change it, add a second result or play the time-out sound.
    PublishBus(ConnectionEvents::TimeOutDisconnect(false));
    game->EndGame(false);
    StepSeconds(3.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(CountSound("Tempo_Esgotado"), 0);
}

TEST_F(MinigameControllerTest, VictoryStopsTheCountdown) {
    StartGame();
    StepSeconds(5);
    game->score = 3;
    Step();
    auto shownAtWin = header->shown.size();
    // Long enough for two more whole-second updates if the clock were still running, yet short of
    // the three seconds after which the result is published.
    StepSeconds(2.5);
    EXPECT_EQ(header->shown.size(), shownAtWin);
}

TEST_F(MinigameControllerTest, ADisconnectVerdictEndsTheGame) {
    StartGame();
    StepSeconds(2);
    // No hit has been scored, so the win can come from nothing but the value carried by the event.
    PublishBus(ConnectionEvents::TimeOutDisconnect(true));
    StepSeconds(3.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
}

TEST_F(MinigameControllerTest, SecondControllerOfTheSameGameRemovesItself) {
    StartGame(2);
    // The extra copy needs a moment to go. The one that stays must be the instance StartGame
    // stored, or the other tests' pointer would refer to a removed object.
    Step(2);
    EXPECT_EQ(engine::FindObjectsOfType<TestGame>().size(), 1u);
    EXPECT_EQ(engine::FindObjectOfType<TestGame>(), game);
}

// The snapshot is a list of std::any: time left as float, score as int, one array of three point
// totals for each of the two players, and the turn's colour as uint8_t. In a points array index 0
// belongs to VornaOuQuelta and index 2 to Pisos. An any_cast needs the exact stored type, so
// changing an entry's type breaks readers of the snapshot.
TEST_F(MinigameControllerTest, RecoverableSnapshotRoundTrips) {
    StartGame();
    MultiplayerManager::Info = std::make_shared<GameInfo<PlayerMatchInfo>>();
    MultiplayerManager::Info->Players = {std::make_shared<PlayerMatchInfo>(1, "A", TeamColor::Azul),
                                         std::make_shared<PlayerMatchInfo>(2, "B", TeamColor::Amarelo)};
    MultiplayerManager::Info->Players[0]->SetPoints(GameMode::VornaOuQuelta, 250);
    MultiplayerManager::Info->Players[1]->SetPoints(GameMode::Pisos, 7);
    MultiplayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Amarelo, GameState::Paga);
    StepSeconds(4.5);
    game->score = 2;
    PublishBus(ConnectionEvents::RecoverGameInfoRequest());
    auto snapshot = game->LastRecoverableInfo();
    // 4.5 s into the game the clock has dropped 4 times: 30 - 4 = 26.
    EXPECT_FLOAT_EQ(std::any_cast<float>(snapshot[0]), 26);
    EXPECT_EQ(std::any_cast<int>(snapshot[1]), 2);
    EXPECT_EQ((std::any_cast<std::array<int, 3>>(snapshot[2])[0]), 250);
    EXPECT_EQ((std::any_cast<std::array<int, 3>>(snapshot[3])[2]), 7);
    EXPECT_EQ(std::any_cast<uint8_t>(snapshot[4]), uint8_t(TeamColor::Amarelo));
    // The first player's points and the score are wiped so that recovery has something to restore.
    // The second player's 7 is left alone, because its entry is spoiled below and a skipped entry
    // must leave the live value as it is.
    MultiplayerManager::Info->Players[0]->SetPoints(GameMode::VornaOuQuelta, 0);
    game->score = 0;
    snapshot[3] = std::string("not points");  // a wrong entry is skipped
    game->RecoverGameState(snapshot);
    EXPECT_EQ(game->score, 2);
    EXPECT_EQ(MultiplayerManager::Info->Players[0]->PointsOf(GameMode::VornaOuQuelta), 250);
    EXPECT_EQ(MultiplayerManager::Info->Players[1]->PointsOf(GameMode::Pisos), 7);
}

TEST_F(MinigameControllerTest, ThrownObjectLeavesHalfASecondAfterFloorWallOrHole) {
    struct Case {
        const char* tag;
        bool trigger;
        bool leaves;
    };
    const Case cases[] = {{"Floor", false, true}, {"Wall", false, true}, {"Holes", true, true}, {"Untagged", false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.tag);
        TearDown();
        SetUp();
        // A Ref tests false once its object is destroyed, which is how the loop sees the apple
        // leave.
        engine::Ref<engine::GameObject> thrown;
        Register("Throw", [&](engine::Scene&) {
            auto* surface = engine::GameObject::Create("Surface");
            surface->SetTag(c.tag);
            auto* box = surface->AddComponent<engine::BoxCollider2D>();
            box->size = {10, 1};
            box->isTrigger = c.trigger;
            auto* go = engine::GameObject::Create("Apple");
            go->localPosition = {0, 2, 0};
            go->AddComponent<engine::Rigidbody2D>();
            go->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
            go->AddComponent<ShootedObject>()->ChangeActive();
            thrown = engine::Ref<engine::GameObject>(go);
        });
        LoadNow("Throw");
        EXPECT_TRUE(thrown->GetComponent<ShootedObject>()->isActive);
        // The box's top is at 0.5 and the apple's radius is 0.2, so they touch when its centre is
        // at 0.7. Stopping below 0.8 puts the test just before contact: 0.3 s later the apple must
        // still exist, and at 0.8 s the half second has passed.
        ASSERT_TRUE(StepUntil([&] { return thrown && thrown->Position().y < 0.8f; }, 600));
        StepSeconds(0.3);
        EXPECT_TRUE(thrown);
        StepSeconds(0.5);
        EXPECT_EQ(!thrown, c.leaves);
    }
}

}  // namespace
