/*
 * Plays the tilting-table minigame through real physics steps: balls roll by the device's
 * acceleration, fall into holes and are counted against a clock. Two plain tests cover the table's
 * data and the tilt formula, and the rest build the scene through the fixture. StartGame must run
 * first, since it fills in the manager and the balls; Place and Drop then put balls where a test
 * needs them. A ball counts as in a hole at once but as finished only after its shrinking drop,
 * and many of the timed checks sit between those two moments.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <memory>
#include <set>
#include <utility>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "minigames/mesa/Ball.h"
#include "minigames/mesa/MesaBuracoManager.h"
#include "minigames/mesa/MesaScene.h"
#include "minigames/penalty/TimerLabel.h"
#include "tests/penalty/PenaltyFixture.h"
#include "tests/support/Picture.h"

using engine::Vec2;
using engine::Vec3;
using penaltytest::PenaltyTest;

namespace {

// Counts the physics steps, so two runs can be compared step for step.
class StepProbe : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class MesaTest : public PenaltyTest {
protected:
    void SetUp() override {
        PenaltyTest::SetUp();
        // A device lying flat: x and y are zero, so nothing pushes the balls until a test tilts
        // it.
        engine::Input::SetAcceleration({0, 0, -1});
        Register("Mesa", [](engine::Scene&) { BuildMesaScene(); });
    }
public:
    // Blue pays and the table is loaded over the quiz (or alone).
    void StartGame(int quizQuestions = 0) {
        if (quizQuestions > 0) StartQuiz(quizQuestions);
        else SinglePlayerManager::Initialize();
        // Set before the table loads, so the game starts with blue already the one who pays.
        SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Azul, GameState::Paga);
        LoadNow("Mesa", quizQuestions > 0 ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
        Step();
        manager = MesaBuracoManager::Instance();
        ASSERT_TRUE(manager);
        balls = engine::FindObjectsOfType<Ball>();
        ASSERT_EQ(balls.size(), 2u);
    }
    static engine::Rigidbody2D* Body(Ball* b) { return b->GetComponent<engine::Rigidbody2D>(); }
    // Puts a ball somewhere at rest; the next physics step sees it there.
    void Place(Ball* b, Vec3 at) {
        b->gameObject()->SetPosition(at);
        Body(b)->SetVelocity({});
        Step();
    }
    // Holds the table still and drops a ball into a hole.
    void Drop(Ball* b, size_t hole) {
        // Levelled first, or a tilt left over from the test would push the ball while it sits over
        // the hole.
        engine::Input::SetAcceleration({0, 0, -1});
        Place(b, MesaLayout::Get().holes.at(hole));
        Step();
    }
    MesaBuracoManager* manager = nullptr;
    std::vector<Ball*> balls;
};

TEST(MesaLayoutTest, TheTableComesFromItsSceneDataAndBadMembersKeepTheirDefaults) {
    engine::LogCapture log;
    // Default-constructed, so it holds the built-in values that rejected data must fall back to.
    const MesaLayout builtIn;
    // The shipped data is what the game was tuned with.
    const MesaLayout& shipped = MesaLayout::Get();
    EXPECT_EQ(shipped.holes, builtIn.holes);
    EXPECT_EQ(shipped.spawns, builtIn.spawns);
    EXPECT_EQ(shipped.camera, builtIn.camera);
    EXPECT_FLOAT_EQ(shipped.holeRadius, builtIn.holeRadius);
    struct Case {
        const char* name;
        std::string json;
        // Several of these lambdas refer to builtIn, which therefore has to outlive the table of
        // cases.
        std::function<bool(const MesaLayout&)> holds;
        bool warns;
    };
    const Case cases[] = {
        {"moved holes", R"({"holes": [[0, 0], [1, 1]], "holeRadius": 0.4})",
         [](const MesaLayout& l) { return l.holes == std::vector<Vec3>{{0, 0, 0}, {1, 1, 0}} && l.holeRadius == 0.4f; }, false},
        {"a bad hole keeps every hole", R"({"holes": [[0, 0], [1, "x"]]})",
         [&](const MesaLayout& l) { return l.holes == builtIn.holes; }, true},
        {"one spawn is not enough", R"({"spawns": [[0, 0]]})", [&](const MesaLayout& l) { return l.spawns == builtIn.spawns; }, true},
        {"a radius out of range", R"({"ballRadius": 1e9})", [&](const MesaLayout& l) { return l.ballRadius == builtIn.ballRadius; }, true},
        {"a table with no room", R"({"table": {"left": 0, "right": 0.1}})", [&](const MesaLayout& l) { return l.left == builtIn.left && l.right == builtIn.right; }, true},
        {"not JSON", "{", [&](const MesaLayout& l) { return l.holes == builtIn.holes && l.top == builtIn.top; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const MesaLayout l = MesaLayout::FromJsonText(c.json, "table.json");
        EXPECT_TRUE(c.holds(l));
        // The name passed to the parser doubles as the text searched for in the log, so good data
        // must stay silent and bad data must name its source.
        EXPECT_EQ(log.Contains("table.json"), c.warns);
    }
}

TEST(MesaTiltTest, ForceIsTheTiltCappedAtLengthOneTimesTheSpeed) {
    struct Case {
        const char* name;
        Vec3 tilt;
        Vec2 force;
    };
    const Case cases[] = {
        {"half", {0.5f, 0, -1}, {5, 0}},
        {"double, same direction", {2, 0, -1}, {10, 0}},
        {"inside", {0.3f, -0.4f, -1}, {3, -4}},
        {"outside", {-1.2f, 1.6f, 0}, {-6, 8}},
        {"flat", {0, 0, -1}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two traces: (0.3, -0.4) has length 0.5 and is simply multiplied to (3, -4), while (-1.2,
        // 1.6) has length 2, is shortened to (-0.6, 0.8) and gives (-6, 8). The z part plays no
        // role.
        Vec2 f = Ball::TiltForce(c.tilt, 10);
        EXPECT_NEAR(f.x, c.force.x, 1e-4);
        EXPECT_NEAR(f.y, c.force.y, 1e-4);
    }
}

TEST_F(MesaTest, TiltOfTwoPushesTwiceAsHardAsHalfAndTheSameWay) {
    StartGame();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<StepProbe>();
    Ball* ball = balls[0];
    Place(balls[1], {2.0f, -2.2f, 0});  // out of the way
    // Puts the ball at rest at the same spot, applies the tilt for five physics steps and returns
    // the speed gained. Both runs must start alike or their speeds could not be compared.
    auto run = [&](Vec3 tilt) {
        engine::Input::SetAcceleration({0, 0, -1});
        Place(ball, {0, -1.0f, 0});
        engine::Input::SetAcceleration(tilt);
        const int from = probe->steps;
        StepUntil([&] { return probe->steps >= from + 5; }, 100);
        // A frame may hold more than one physics step, so the wait could overshoot; this makes
        // sure that the runs are equally long.
        EXPECT_EQ(probe->steps, from + 5);
        return Body(ball)->Velocity();
    };
    const Vec2 half = run({0.3f, 0.4f, -1});
    // The lengths are 0.5 and 2, but the second is capped at 1, so the push is twice as strong and
    // not four times.
    const Vec2 twice = run({1.2f, 1.6f, -1});
    // Without a real speed here the comparisons below would pass with two balls that never moved.
    ASSERT_GT(std::hypot(half.x, half.y), 0.1f);
    EXPECT_NEAR(twice.x, 2 * half.x, 1e-3);
    EXPECT_NEAR(twice.y, 2 * half.y, 1e-3);
}

TEST_F(MesaTest, BallsStartAtTwoDifferentSpawnPoints) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        // Has to be in place before StartGame, because building the table is what draws the spawn
        // points.
        engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
        StartGame();
        std::set<std::pair<float, float>> at;
        for (auto* b : balls) {
            const Vec3 p = b->gameObject()->Position();
            bool isSpawn = false;
            for (const auto& s : MesaLayout::Get().spawns) isSpawn |= std::abs(s.x - p.x) < 1e-3f && std::abs(s.y - p.y) < 1e-3f;
            EXPECT_TRUE(isSpawn);
            at.insert({p.x, p.y});
        }
        // Two balls on the same spawn would fall together into one entry of the set.
        EXPECT_EQ(at.size(), 2u);
    }
}

TEST_F(MesaTest, SecondBallStopsTheClockAtOnceAndWinsAfterItsDrop) {
    StartGame(3);
    auto* label = engine::FindObjectOfType<TimerLabel>();
    ASSERT_TRUE(label);
    Drop(balls[0], 0);
    EXPECT_EQ(manager->BallsInHoles(), 1);
    EXPECT_EQ(CountSound("Hole"), 1);
    StepSeconds(2);
    // The count of balls in holes rose at the drop itself; this one follows when the ball has
    // finished shrinking.
    EXPECT_EQ(manager->GetCurrentBallCount(), 1);
    EXPECT_FALSE(balls[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(manager->isGameEnded);

    Drop(balls[1], 3);
    EXPECT_TRUE(manager->isGameEnded);
    // Taken right after the second ball enters, to show below that the clock stands still during
    // the drop and the result.
    const float stopped = manager->Timer();
    const int shown = label->Shown();
    // 1.4 s is still inside the drop and 0.2 s more is past it, so the winning sound must come
    // when the ball is gone, not when it enters.
    StepSeconds(1.4);
    EXPECT_EQ(manager->Timer(), stopped);
    EXPECT_EQ(CountSound("Won_Maze"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(manager->GetCurrentBallCount(), 2);
    EXPECT_EQ(CountSound("Won_Maze"), 1);
    StepSeconds(3.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(Points(TeamColor::Azul), 400);
    StepSeconds(0.5);
    EXPECT_EQ(ResultTitle(), "Venceu");
    EXPECT_EQ(ResultDescription(), "+200pts");
    EXPECT_EQ(label->Shown(), shown);
    // As long as the whole 30 s clock: if it were still running, the time-out sound or a second
    // result would turn up here.
    StepSeconds(30);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(CountSound("Tempo_Esgotado"), 0);
    EXPECT_EQ(CountSound("Music_Prova"), 1);
}

TEST_F(MesaTest, ABallIsCountedOnceWhateverItTouchesOnItsWayIn) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the test as an
        // argument. They reach Place through a MesaTest reference, which is why that helper is
        // public: a derived test class may not use a protected member that way.
        void (*again)(MesaTest&, Ball*);
    };
    const Case cases[] = {
        {"crosses another hole while pulled in", [](MesaTest& t, Ball* b) { t.Place(b, MesaLayout::Get().holes[1]); }},
        {"stopped twice", [](MesaTest&, Ball* b) { b->StopBall(); }},
        {"falls into the same hole again", [](MesaTest& t, Ball* b) {
             // Moved off the hole and back, so that the hole sees the ball enter a second time.
             t.Place(b, {0, -1.0f, 0});
             t.Place(b, MesaLayout::Get().holes[0]);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartGame();
        Drop(balls[0], 0);
        StepSeconds(0.2);  // pulled to the centre, still shrinking
        c.again(*this, balls[0]);
        Step(2);
        EXPECT_EQ(manager->BallsInHoles(), 1);
        EXPECT_FALSE(manager->isGameEnded);
        // Longer than a whole drop, so a second count would have had time to show up as two balls
        // and a win.
        StepSeconds(3);
        EXPECT_EQ(manager->GetCurrentBallCount(), 1);
        EXPECT_EQ(CountSound("Won_Maze"), 0);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(MesaTest, AHoleTakesOnlyBalls) {
    StartGame();
    auto* other = engine::GameObject::Create("Crate");
    // Starts away from the holes, so that moving it below is a real entry. With no gravity and a
    // collider of its own it differs from a ball in lacking the Ball component.
    other->localPosition = {0, -1.0f, 0};
    other->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    other->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    Step();
    other->SetPosition(MesaLayout::Get().holes[2]);
    Step(3);
    EXPECT_EQ(manager->BallsInHoles(), 0);
    EXPECT_EQ(CountSound("Hole"), 0);
}

TEST_F(MesaTest, CountSoundPlaysOnceNearTheEnd) {
    StartGame();
    StepSeconds(23.3);  // 6.7 s left
    EXPECT_EQ(CountSound("Contagem"), 0);
    // 23.7 s have passed and 6.3 s are left, so the sound must start somewhere between 6.7 and 6.3
    // s.
    StepSeconds(0.4);
    EXPECT_EQ(CountSound("Contagem"), 1);
    // Runs past the end of the clock, so a sound repeated in the last seconds would be counted.
    StepSeconds(10);
    EXPECT_EQ(CountSound("Contagem"), 1);
}

TEST_F(MesaTest, TimeOutDuringADropDecidesByTheBallsAlreadyIn) {
    struct Case {
        const char* name;
        int ballsBefore;  // counted before the last drop starts
        bool wins;
    };
    const Case cases[] = {
        {"first ball shrinking at the time-out", 0, false},
        {"second ball entered before the time-out", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartGame(3);
        if (c.ballsBefore) {
            // Uses the other ball, so that balls[0] is the one caught by the time-out in both
            // cases.
            Drop(balls[1], 1);
            StepSeconds(2);
        }
        // Shortened so that the clock would run out in the middle of the drop that starts on the
        // next line.
        manager->timer = 0.5f;
        Drop(balls[0], 2);
        StepSeconds(1.0);  // past the time-out, the ball still shrinking
        // With one ball already in, the second stops the clock as it enters, so no time-out is
        // heard. With none in, the clock runs out and the ball that finishes shrinking afterwards
        // no longer helps.
        EXPECT_EQ(CountSound("Tempo_Esgotado"), c.wins ? 0 : 1);
        StepSeconds(1.0);
        EXPECT_FALSE(balls[0]->gameObject()->ActiveSelf());
        EXPECT_EQ(CountSound("Won_Maze"), c.wins ? 1 : 0);
        StepSeconds(3.5);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.wins);
        EXPECT_EQ(Points(c.wins ? TeamColor::Azul : TeamColor::Amarelo), 400);
        StepSeconds(0.5);
        EXPECT_EQ(ResultTitle(), c.wins ? "Venceu" : "Perdeu");
        StepSeconds(10);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(MesaTest, BallsStayStillAfterTheEndWhateverTheTilt) {
    const Vec3 tilts[] = {{0, 0, -1}, {0.5f, -0.5f, -1}, {3, 3, 0}};
    StartGame();
    const Vec3 at{0, -1.0f, 0};
    Place(balls[0], at);
    engine::Input::SetAcceleration({1, 0, -1});
    Step(2);
    // The ball has to be moving at this point, or standing still afterwards would prove nothing.
    ASSERT_GT(std::abs(Body(balls[0])->Velocity().x), 0.f);  // rolling when the time runs out
    // Next to nothing left, so the time runs out within the two frames below while the ball still
    // rolls.
    manager->timer = 0.001f;
    Step(2);
    ASSERT_TRUE(manager->isGameEnded);
    Step();
    for (const auto& tilt : tilts) {
        SCOPED_TRACE(tilt.x);
        const Vec3 before = balls[0]->gameObject()->Position();
        engine::Input::SetAcceleration(tilt);
        StepSeconds(1);
        for (auto* b : balls) {
            EXPECT_EQ(Body(b)->Velocity().x, 0.f);
            EXPECT_EQ(Body(b)->Velocity().y, 0.f);
        }
        EXPECT_NEAR(balls[0]->gameObject()->Position().x, before.x, 1e-5);
        EXPECT_NEAR(balls[0]->gameObject()->Position().y, before.y, 1e-5);
    }
}

TEST_F(MesaTest, BallsGoWhenTheTableUnloads) {
    StartGame(3);
    auto op = engine::SceneManager::UnloadSceneAsync("Mesa");
    // Unloading takes several frames, so time is stepped until it reports done, for at most 100
    // frames.
    StepUntil([&] { return op->IsDone(); }, 100);
    Step(2);
    EXPECT_FALSE(Has("Mesa"));
    EXPECT_TRUE(engine::FindObjectsOfType<Ball>(true).empty());
}

TEST_F(MesaTest, ScreenshotOfTheTableWithOneBallIn) {
    // Fixed before the table is built, so the remaining ball lies at the same place in each run.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(5));
    StartGame(3);
    Drop(balls[0], 0);
    // Lets the first ball finish its drop, so the hole is seen empty and the first icon is lit.
    StepSeconds(2);
    Ball* rolling = balls[1];
    renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{true, 1080, 1920});
    testsupport::Picture shot = Shot(testsupport::OutputPath("mesa_table.png"));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot.Width(), 1080);
    // World to picture: 192 pixels a unit around the camera.
    auto px = [](Vec3 w) { return Vec2{540 + 192 * w.x, 960 - 192 * (w.y - MesaLayout::Get().camera.y)}; };
    // No frame is stepped after the picture, so the ball's current position is still the one that
    // was drawn.
    const Vec2 hole = px(MesaLayout::Get().holes[0]), ball = px(rolling->gameObject()->Position());
    EXPECT_GT(shot.Share({110, 1070, 130, 260}, testsupport::Rgb(0x1F6B45)), 0.95);                       // felt
    EXPECT_GT(shot.Share({10, 1000, 40, 200}, testsupport::Rgb(0x6B4226)), 0.95);                         // left wall
    // 48 pixels are a quarter of a unit, a patch around the hole's centre; the share of 0.95
    // leaves room for a few pixels of another colour.
    EXPECT_GT(shot.Share({int(hole.x) - 24, int(hole.y) - 24, 48, 48}, testsupport::Rgb(0x0B0F14)), 0.95);  // hole, empty now
    EXPECT_GT(shot.Share({int(ball.x) - 20, int(ball.y) - 20, 40, 40}, testsupport::Rgb(0xF2F2F2)), 0.95);  // the other ball
    EXPECT_GT(shot.Share({720, 380, 40, 40}, testsupport::Rgb(0xF2F2F2)), 0.95);                          // first icon lit
    EXPECT_GT(shot.Share({850, 380, 40, 40}, testsupport::Rgb(0x3A4A5C)), 0.95);                          // second still off
}

}  // namespace
