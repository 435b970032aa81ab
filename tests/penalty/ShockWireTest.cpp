/*
 * Plays the shock-wire game through pointer input and direct placement of its ring. StartGame
 * loads the scene with blue paying, alone or over a quiz, and counts the ring's misses. DragRing
 * turns world distances into pointer moves, while Place skips the input and tests contact alone.
 * The tests cover clamping, shocks, whose turn it is, the clock, winning and losing, and the scene
 * that follows. The last test checks DragFingerMove in a small scene of its own.
 */
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/ui/Camera.h"
#include "minigames/penalty/TimerLabel.h"
#include "minigames/shockwire/DragFingerMove.h"
#include "minigames/shockwire/Ring.h"
#include "minigames/shockwire/ShockWireScene.h"
#include "tests/penalty/PenaltyFixture.h"
#include "engine/render/Renderer.h"
#include "tests/support/Picture.h"

using engine::Vec2;
using engine::Vec3;
using penaltytest::PenaltyTest;
using Keldrun::SceneName;

namespace {

class ShockWireTest : public PenaltyTest {
protected:
    void SetUp() override {
        PenaltyTest::SetUp();
        misses = 0;
        Register("Minigame_Choque", [](engine::Scene&) { BuildShockWireScene(); });
    }
    // Blue pays and the shock wire is loaded over the quiz (or alone).
    void StartGame(int quizQuestions = 0) {
        if (quizQuestions > 0) StartQuiz(quizQuestions);
        else SinglePlayerManager::Initialize();
        SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Azul, GameState::Paga);
        LoadNow("Minigame_Choque", quizQuestions > 0 ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
        ring = engine::FindObjectOfType<Ring>();
        manager = ShockManager::Instance();
        // A failed assertion in a helper leaves the helper alone and the test body carries on, but
        // the failure is still recorded.
        ASSERT_TRUE(ring && manager);
        ring->OnMiss.Add(engine::Event<>::Handler([this] { ++misses; }));
        Step();
    }
    Vec2 Screen(Vec3 world) { return engine::Camera::Main()->WorldToScreenPoint(world).xy(); }
    Vec3 RingAt() { return ring->gameObject()->Position(); }
    void Place(Vec3 world) {
        ring->gameObject()->SetPosition(world);
        Step();  // the touch area follows the ring
    }
    // Grabs the ring, moves the pointer by `delta` world units in `steps`, and lets go.
    void DragRing(Vec2 delta, int steps = 10, bool release = true) {
        Vec2 p = Screen(RingAt());
        PressAt(p);
        p = p + Vec2{0, 12};  // past the drag threshold: the grab offset is taken here
        engine::Input::QueuePointerMove(p);
        Step();
        // Screen units per world unit. The camera's size is half of its visible height, so the
        // full reference height covers twice that size.
        const float unit = engine::REFERENCE_HEIGHT / (2 * ShockWireLayout::CAMERA_SIZE);
        for (int i = 1; i <= steps; ++i) {
            // Measured from the point past the threshold, so those first 12 units do not add to
            // the ring's travel.
            engine::Input::QueuePointerMove(p + delta * (unit * float(i) / float(steps)));
            Step();
        }
        last = p + delta * unit;
        if (release) ReleaseAt(last);
    }
    Ring* ring = nullptr;
    ShockManager* manager = nullptr;
    int misses = 0;
    Vec2 last;
};

TEST_F(ShockWireTest, WallsClampTheRingAndOtherwiseItFollowsThePointer) {
    struct Case {
        const char* name;
        Vec3 from;
        Vec2 delta;
        Vec3 expected;
    };
    // Each drag limits just the axis that meets a wall. From x = -2.0 a move of -1.0 aims at -3.0
    // and is held at the left limit, with y kept at -1.8. The free move meets no limit: 0.3 + 0.5
    // = 0.8 and -1.9 - 0.2 = -2.1.
    const Case cases[] = {
        {"left wall", {-2.0f, -1.8f, 0}, {-1.0f, 0}, {Ring::WALL_LEFT_MIN_X, -1.8f, 0}},
        {"ceiling", {1.0f, -1.8f, 0}, {0, 1.5f}, {1.0f, Ring::WALL_ABOVE_MAX_Y, 0}},
        {"free", {0.3f, -1.9f, 0}, {0.5f, -0.2f}, {0.8f, -2.1f, 0}},
    };
    StartGame();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.from);
        DragRing(c.delta);
        EXPECT_NEAR(RingAt().x, c.expected.x, 2e-3);
        EXPECT_NEAR(RingAt().y, c.expected.y, 2e-3);
        EXPECT_FALSE(ring->isDragging);
    }
    // These paths must also stay clear of the wire, since a shock would send the ring home and
    // hide the clamping.
    EXPECT_EQ(misses, 0);
}

TEST_F(ShockWireTest, ShockSendsTheRingHomeAndEndsTheDrag) {
    StartGame();
    EXPECT_EQ(RingAt(), ShockWireLayout::START);
    // Straight up from the start: the wire reaches the ring's lower edge.
    DragRing({0, 0.6f}, 12, false);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(CountSound("Shock"), 1);
    EXPECT_EQ(RingAt(), ShockWireLayout::START);
    EXPECT_FALSE(ring->isDragging);
    EXPECT_EQ(ring->animator->CurrentStateName(), "Erra");
    // Dragging on without a new grab leaves it there.
    for (int i = 1; i <= 5; ++i) {
        engine::Input::QueuePointerMove(last + Vec2{40.f * float(i), 0});
        Step();
    }
    ReleaseAt(last + Vec2{200, 0});
    EXPECT_EQ(RingAt(), ShockWireLayout::START);
}

TEST_F(ShockWireTest, OnlyThePayingLocalSideMovesTheRing) {
    StartGame();
    const Vec3 touching{-2.0f, -2.6f, 0};  // the wire lies in the ring's lower edge band
    // On yellow's turn the ring ignores both the wire it already touches and the pointer.
    SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Amarelo, GameState::Paga);
    Place(touching);
    Step(3);
    EXPECT_EQ(misses, 0);
    DragRing({0.4f, 0});
    EXPECT_EQ(RingAt(), touching);
    SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Azul, GameState::Paga);
    // The ring has not moved since, yet the contact counts as soon as blue pays again. The check
    // therefore works on a lasting overlap and not just on its beginning.
    Step();
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(RingAt(), ShockWireLayout::START);
}

TEST_F(ShockWireTest, CountdownSoundsOnceNearTheEndAndTheHeaderCounts) {
    StartGame();
    auto* label = engine::FindObjectOfType<TimerLabel>();
    ASSERT_TRUE(label);
    StepSeconds(10);
    // StartGame has already stepped one frame, so a little less than 20 s remains and the label
    // shows the whole seconds, 19.
    EXPECT_EQ(label->Shown(), 19);
    StepSeconds(13.3);  // 6.68 s left
    EXPECT_EQ(CountSound("Contagem"), 0);
    // About 6.28 s left, so the sound has started between the two checks. It must not start again
    // in the eight seconds that follow, which run past the end of the clock.
    StepSeconds(0.4);
    EXPECT_EQ(CountSound("Contagem"), 1);
    StepSeconds(8);
    EXPECT_EQ(CountSound("Contagem"), 1);
    EXPECT_EQ(CountSound("Music_Prova_Tensao"), 1);
}

TEST_F(ShockWireTest, TimeOutLosesThreeSecondsLaterAndPicksTheCardByTheQuestionCount) {
    struct Case {
        int quota;
        bool leadsToFakeFloor;
    };
    // A quota of 1 leads from the result card to the false-floor scene, and a quota of 4 leads
    // back to the quiz. The match is rebuilt for each.
    for (Case c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.quota);
        TearDown();
        SetUp();
        StartGame(c.quota);
        // Taken after loading, so the difference below is 30 s of play plus the 3 s before the
        // result is published.
        const double start = engine::Time::GetTime();
        StepSeconds(30.1);
        EXPECT_FALSE(ring->CanMove());
        EXPECT_EQ(CountSound("Tempo_Esgotado"), 1);
        // The drag itself also takes some frames, but stays well inside those three seconds, so no
        // result may exist yet.
        DragRing({0.5f, 0});  // frozen
        EXPECT_EQ(RingAt(), ShockWireLayout::START);
        EXPECT_TRUE(results.empty());
        StepSeconds(3.2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0]);
        EXPECT_NEAR(resultTimes[0] - start, 33.0, 0.1);
        // A loss gives the points to yellow and leaves blue at 200.
        EXPECT_EQ(Points(TeamColor::Amarelo), 400);
        EXPECT_EQ(Points(TeamColor::Azul), 200);
        StepSeconds(0.5);
        EXPECT_EQ(ResultTitle(), "Perdeu");
        EXPECT_EQ(ResultDescription(), "O adversário ganhou os pontos!");
        StepSeconds(1.0);  // the curtain has closed: the game's own scene goes
        EXPECT_FALSE(Has("Minigame_Choque"));
        StepSeconds(5);
        EXPECT_EQ(Has("S_Minigame_PisoFalso"), c.leadsToFakeFloor);
        EXPECT_EQ(Has("S_Gameplay - Vorna ou Quelta"), !c.leadsToFakeFloor);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(ShockWireTest, FinishLineWinsOnceAndAFinishAfterTheTimeOutCountsForNothing) {
    StartGame(3);
    const Vec3 inFinish{2.5f, -2.9f, 0};
    // Placed straight on the finish, so the win depends on the overlap and not on a drag that
    // might touch the wire.
    Place(inFinish);
    Step(2);
    EXPECT_TRUE(manager->m_cleared);
    EXPECT_FALSE(ring->CanMove());
    EXPECT_EQ(CountSound("Won_Maze"), 1);
    // Out and in again, and the time running out meanwhile: still one result.
    Place({2.0f, -1.8f, 0});
    Place(inFinish);
    // Writing 0 forces a time-out while the win is waiting to be published. The decided win has to
    // stand, and the time-out sound must stay silent.
    manager->timer = 0;
    StepSeconds(3.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(Points(TeamColor::Azul), 400);
    StepSeconds(0.5);
    EXPECT_EQ(ResultTitle(), "Venceu");
    EXPECT_EQ(ResultDescription(), "+200pts");
    StepSeconds(10);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(CountSound("Tempo_Esgotado"), 0);
}

TEST_F(ShockWireTest, TheRingReachingTheFinishAfterTheTimeIsUpDoesNotWin) {
    StartGame();
    // Less than one frame of time. The first step uses it up and the second decides the defeat, so
    // the ring arrives at the finish after the outcome is fixed.
    manager->timer = 0.001f;
    Step(2);  // the time runs out, and the next write decides the defeat
    ASSERT_TRUE(manager->OutcomeDecided());
    Place({2.5f, -2.9f, 0});  // already overlapping the line when the frame ends
    Step(3);
    StepSeconds(3.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    EXPECT_EQ(CountSound("Won_Maze"), 0);
}

TEST_F(ShockWireTest, ScreenshotOfTheRingOnTheWire) {
    StartGame(3);
    DragRing({0.6f, 0.25f}, 12);
    StepSeconds(4);
    // At the phone's full size: the wire's view is a reference-size target.
    renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{true, 1080, 1920});
    testsupport::Picture shot = Shot(testsupport::OutputPath("penalty_shockwire.png"));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot.Width(), 1080);
    // Header panel with the yellow title; the wire's dark view below with the wire, the
    // yellow ring and the green finish.
    EXPECT_GT(shot.Share({0, 0, 1080, 120}, testsupport::Rgb(0x2C3E55)), 0.95);
    EXPECT_GT(shot.Share({210, 160, 660, 80}, testsupport::Rgb(0xFFC81E)), 0.15);
    EXPECT_GT(shot.Share({200, 1400, 800, 400}, testsupport::Rgb(0x16202C)), 0.95);
    EXPECT_GT(shot.Share({0, 860, 1080, 300}, testsupport::Rgb(0xC9D3DD), 10), 0.02);
    EXPECT_GT(shot.Share({160, 880, 220, 240}, testsupport::Rgb(0xFFC81E), 10), 0.03);
    EXPECT_GT(shot.Share({970, 900, 100, 280}, testsupport::Rgb(0x2DB84C)), 0.8);
}

TEST_F(ShockWireTest, DragFingerMoveCarriesItsObjectWithTheGrabOffset) {
    DragFingerMove* drag = nullptr;
    // The builder fills `drag` through the reference while the scene loads, so the pointer is
    // usable only after LoadNow.
    Register("Drag", [&](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        // The tag lets Camera::Main() find this camera, which the test needs for its
        // world-to-screen conversions.
        cam->SetTag("MainCamera");
        cam->localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>();
        auto* go = engine::GameObject::Create("Piece");
        go->localPosition = {1, 1, 0};
        go->AddComponent<engine::BoxHitArea>()->size = {1, 1};
        drag = go->AddComponent<DragFingerMove>();
    });
    LoadNow("Drag");
    auto* cam = engine::Camera::Main();
    // The grab point lies inside the piece's 1 by 1 area but off its centre, by +0.2 in x and -0.1
    // in y. That offset must be kept: with the pointer at (-0.8, 2.9) the piece belongs at (-1.0,
    // 3.0). Snapping its centre to the pointer would fail both checks.
    Vec2 grab = cam->WorldToScreenPoint({1.2f, 0.9f, 0}).xy();
    PressAt(grab);
    // Dragging begins with the press itself, with no movement needed first.
    EXPECT_TRUE(drag->IsDragging());
    engine::Input::QueuePointerMove(cam->WorldToScreenPoint({-0.8f, 2.9f, 0}).xy());
    Step();
    EXPECT_NEAR(drag->gameObject()->localPosition.x, -1.0f, 1e-3);
    EXPECT_NEAR(drag->gameObject()->localPosition.y, 3.0f, 1e-3);
    ReleaseAt(cam->WorldToScreenPoint({-0.8f, 2.9f, 0}).xy());
    EXPECT_FALSE(drag->IsDragging());
}

}  // namespace
