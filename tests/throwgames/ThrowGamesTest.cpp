/*
 * Checks scoring, timing and looks of the three throw games. Most tests load a scene, launch
 * bodies straight at the targets and step the engine until the hit has played out, then read the
 * controller's score, the lit marks and the sounds. Objects that may be destroyed on the way are
 * held in engine::Ref, which turns false when its object is gone. Tests that loop over cases call
 * TearDown and SetUp themselves, so that a case does not inherit the score or clock of the one
 * before.
 */
#include <cmath>
#include <memory>

#include "engine/physics3d/Physics3D.h"
#include "engine/render/Renderer.h"
#include "minigames/throwgames/AppleCollisonCheck.h"
#include "minigames/throwgames/PetecaSceneChecker.h"
#include "minigames/throwgames/RaqueteSceneChecker.h"
#include "minigames/throwgames/ScoreMarker.h"
#include "minigames/throwgames/WheelRotate.h"
#include "tests/support/Picture.h"
#include "tests/throwgames/ThrowFixture.h"

using namespace throwtest;

namespace {

class ThrowGamesTest : public ThrowTest {
protected:
    template <size_t N>
    static int Lit(const std::array<engine::Ref<GameObject>, N>& marks) {
        int n = 0;
        // An empty slot counts as not lit.
        for (auto& m : marks) n += m && m->ActiveSelf();
        return n;
    }
    // An apple thrown at a point, from 1.5 m in front of it.
    GameObject* AppleAt(const std::string& name, Vec3 at) {
        // Covers the 1.5 m in 0.25 s, well within the waits used below.
        return Flying<AppleCollisonCheck>(name, at + Vec3{0, 0, -1.5f}, {0, 0, 6});
    }
};

TEST_F(ThrowGamesTest, AnAppleTargetCountsOnceAndAScoringAppleGoesAtOnce) {
    StartGame("Minigame_Maca");
    auto* c = MacaController::Instance();
    ASSERT_TRUE(c);
    EXPECT_EQ(SinglePlayerManager::Info->CurrentTurn->currentState, GameState::Minigame);
    engine::Ref<GameObject> first(AppleAt("A1", ThrowLayout::TARGETS[0]));
    // Waits for the apple to vanish; if the limit is reached first, the expectation after it
    // fails.
    StepUntil([&] { return !first; }, 60);
    EXPECT_FALSE(first);
    EXPECT_EQ(c->score, 1);
    EXPECT_TRUE(c->alreadyHitLeft);
    EXPECT_EQ(Lit(c->appleScore), 1);
    EXPECT_EQ(Lit(c->appleHUD), 1);
    EXPECT_TRUE(c->appleHUD[0]->ActiveSelf());
    EXPECT_EQ(CountSound("MacaDrop"), 1);
    EXPECT_TRUE(Named("Point")->GetComponent<ScoreMarkerApple>()->psStar->IsPlaying());

    // The same target again: it bounces off and counts nothing.
    engine::Ref<GameObject> second(AppleAt("A2", ThrowLayout::TARGETS[0]));
    // Twice the flight time, so the apple has certainly had its chance to hit.
    StepSeconds(0.5);
    EXPECT_TRUE(second);
    EXPECT_EQ(c->score, 1);
    EXPECT_EQ(CountSound("MacaDrop"), 1);

    // One that hits something else first still scores on a target later.
    auto* obstacle = GameObject::Create("Caixa");
    // The box stands 3 m in front of the target and the apple starts 4 m in front, so the apple
    // meets the box first.
    obstacle->SetPosition(ThrowLayout::TARGETS[1] + Vec3{0, 0, -3});
    obstacle->AddComponent<engine::BoxCollider3D>()->size = {0.5f, 0.5f, 0.2f};
    engine::Ref<GameObject> third(Flying<AppleCollisonCheck>("A3", ThrowLayout::TARGETS[1] + Vec3{0, 0, -4}, {0, 0, 5}));
    // Full bounciness on both bodies sends the apple back with enough speed for the sign of its z
    // velocity to prove the hit.
    third->GetComponent<engine::SphereCollider3D>()->bounciness = 1;
    obstacle->GetComponent<engine::BoxCollider3D>()->bounciness = 1;
    StepSeconds(0.5);
    ASSERT_TRUE(third);  // bounced back off the box
    EXPECT_LT(third->GetComponent<engine::Rigidbody3D>()->Velocity().z, 0.f);
    // The box has to go before the apple is turned round, or it would block the way to the target
    // again.
    engine::Destroy(obstacle);
    third->GetComponent<engine::Rigidbody3D>()->SetVelocity({0, 0, 6});
    StepUntil([&] { return !third; }, 120);
    EXPECT_FALSE(third);
    EXPECT_EQ(c->score, 2);
    EXPECT_TRUE(c->alreadyHitMiddle);
}

TEST_F(ThrowGamesTest, TwoShuttlecocksInOneHoleScoreTwoAndLeaveHalfASecondLater) {
    StartGame("Minigame_Peteca");
    auto* c = PetecaController::Instance();
    ASSERT_TRUE(c);
    const Vec3 hole = ThrowLayout::FLOOR_HOLES[1];
    engine::Ref<GameObject> a(Flying<PetecaSceneChecker>("P1", hole + Vec3{0, 2, 0}, {0, -6, 0}));
    // At 6 m/s the centre has dropped 1.8 m of the 2 m, and its radius of 0.2 m covers the rest.
    StepSeconds(0.3);
    EXPECT_EQ(c->score, 1);
    EXPECT_TRUE(a);  // scoring does not remove it; the hole does, half a second on
    // Brings the total to 0.9 s, past both the fall and the half second the hole waits.
    StepSeconds(0.6);
    EXPECT_FALSE(a);
    engine::Ref<GameObject> b(Flying<PetecaSceneChecker>("P2", hole + Vec3{0, 2, 0}, {0, -6, 0}));
    // Unlike an apple target, the same hole pays again for a second object.
    StepSeconds(0.3);
    EXPECT_EQ(c->score, 2);
    EXPECT_EQ(Lit(c->petecaScore), 2);
    EXPECT_EQ(CountSound("Bola_Acerto"), 2);
    EXPECT_TRUE(log.Contains("[Peteca] Buraco (1)"));
    // One shuttlecock across two holes' triggers counts once.
    auto* p = Flying<PetecaSceneChecker>("P3", ThrowLayout::FLOOR_HOLES[0] + Vec3{0, 0.3f, 0}, {8, 0, 0});
    (void)p;
    // At 8 m/s sideways it can cross up to 4.8 m in this time, yet the score may rise only from 2
    // to 3.
    StepSeconds(0.6);
    EXPECT_EQ(c->score, 3);
}

TEST_F(ThrowGamesTest, RacketBallsCountOnceAndTheirMarksStopAtTheTargetScore) {
    struct Case {
        int maxScore;
        int lit;
    };
    for (Case k : {Case{3, 3}, Case{5, 5}, Case{4, 4}}) {
        SCOPED_TRACE(k.maxScore);
        // The framework has already run SetUp once and will run TearDown after the body, so this
        // order keeps the two paired.
        TearDown();
        SetUp();
        StartGame("Minigame_Raquete");
        auto* c = RaqueteController::Instance();
        ASSERT_TRUE(c);
        c->maxScore = k.maxScore;
        c->gameIsOver = true;  // the marks alone
        for (int i = 0; i < 5; ++i) {
            // With a maxScore of 3 the five calls must show 1, 2, 3, 3, 3 marks; with 4 they show
            // 1, 2, 3, 4, 4.
            c->IncreaseScore();
            // Marks never go back: every one shown so far is still shown.
            EXPECT_EQ(Lit(c->ballsScore), std::min(i + 1, k.lit));
        }
    }
}

TEST_F(ThrowGamesTest, ARacketBallIntoAHoleScoresAndGoesAtOnce) {
    StartGame("Minigame_Raquete");
    auto* c = RaqueteController::Instance();
    const Vec3 hole = ThrowLayout::WALL_HOLES[0];
    // 2 m at 8 m/s: the ball arrives after about 0.25 s.
    engine::Ref<GameObject> ball(Flying<RaqueteSceneChecker>("B1", hole + Vec3{0, 0, -2}, {0, 0, 8}));
    StepUntil([&] { return !ball; }, 60);
    EXPECT_FALSE(ball);
    EXPECT_EQ(c->score, 1);
    EXPECT_EQ(CountSound("Bola_Acerto"), 1);
    auto* marker = Named("Buraco")->GetComponent<ScoreMarker>();
    EXPECT_TRUE(marker->psStar->IsPlaying());
    // A ball off the wheel goes 3 s later, counting nothing.
    auto* wheel = Named("Roda");
    // The wheel is stopped and set level so that the ball meets it in the same place on every run.
    wheel->GetComponent<WheelRotate>()->SetEnabled(false);
    engine::Orientation3D::Set(wheel, {});
    engine::Ref<GameObject> off(Flying<RaqueteSceneChecker>("B2", ThrowLayout::WHEEL + Vec3{0, 0, -2}, {0, 0, 6}));
    // The ball touches the wheel by about 0.3 s, so its 3 s end at about 3.3 s: it must still
    // exist at 2.8 s and be gone after the next half second.
    StepSeconds(2.8);
    EXPECT_TRUE(off);
    StepSeconds(0.5);
    EXPECT_FALSE(off);
    // Still the one point from the first ball.
    EXPECT_EQ(c->score, 1);
}

TEST_F(ThrowGamesTest, ABallCountedByCollisionCountsOnceForTwoHoleContacts) {
    StartGame("Minigame_Raquete");
    auto* c = RaqueteController::Instance();
    // A solid hole (no trigger) the ball bounces on twice.
    auto* hole = GameObject::Create("Buraco solido");
    hole->SetTag("Holes");
    // The box is 0.4 m high around y = 0.2, so its top is at 0.4; the ball, of radius 0.2, falls
    // 0.9 m from 1.5 before the first contact.
    hole->SetPosition({6, 0.2f, 3});
    hole->AddComponent<engine::BoxCollider3D>()->size = {2, 0.4f, 2};
    hole->GetComponent<engine::BoxCollider3D>()->bounciness = 0.9f;
    auto* ball = Flying<RaqueteBallController>("B", {6, 1.5f, 3}, {0, 0, 0});
    // Flying switches gravity off, and without it the ball would hang still above the box.
    ball->GetComponent<engine::Rigidbody3D>()->useGravity = true;
    ball->GetComponent<engine::SphereCollider3D>()->bounciness = 0.9f;
    engine::Ref<GameObject> ref(ball);
    int contacts = 0;
    // Counts the contacts by watching the ball bounce.
    float lastVy = 0;
    for (int i = 0; i < 150 && ref; ++i) {
        Step();
        // The step may have destroyed the ball, so the reference is tested again before its
        // velocity is read.
        if (!ref) break;
        float vy = ref->GetComponent<engine::Rigidbody3D>()->Velocity().y;
        // A bounce shows as a fast fall in one step and a fast rise in the next. The margin of 0.5
        // keeps the small jitter of a ball nearly at rest from counting.
        if (lastVy < -0.5f && vy > 0.5f) ++contacts;
        lastVy = vy;
    }
    // Proves that the case really arose: with a single contact, the score of 1 below would say
    // nothing about double counting.
    EXPECT_GE(contacts, 2);
    StepSeconds(3.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(c->score, 1);
    EXPECT_EQ(c->numberOfBalls, 99);
}

TEST_F(ThrowGamesTest, TheWheelTurnsNinetyDegreesASecond) {
    StartGame("Minigame_Raquete");
    auto* wheel = Named("Roda");
    const engine::Quat start = engine::Orientation3D::Of(wheel);
    StepSeconds(1);
    // The turn relative to the start, so the wheel's initial orientation does not matter.
    const engine::Quat turned = start.Conjugate() * engine::Orientation3D::Of(wheel);
    EXPECT_NEAR(turned.AngleDegrees(), 90, 0.5f);
    // A quaternion holds the sine of half the angle: 90 degrees gives sin 45, about 0.707, all of
    // it in z. The absolute value accepts either direction of turn.
    EXPECT_NEAR(std::fabs(turned.z), std::sin(45 * 3.14159265f / 180), 0.01f);  // about its own z
    // Its collider turns with it: a ray meets the arm where it now stands.
    StepSeconds(1);  // 180°: level again
    // The ray runs along z, 1.1 m to the side of the hub, where it hits only if an arm lies level
    // at that moment.
    engine::Ray3 ray{{ThrowLayout::WHEEL.x + 1.1f, ThrowLayout::WHEEL.y, 0}, {0, 0, 1}};
    auto hit = engine::Physics3D::Raycast(ray, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->Name(), "Roda");
}

TEST_F(ThrowGamesTest, TheTargetScoreWinsWithOneSecondLeftAndNothingAfterZero) {
    struct Case {
        const char* scene;
        double hitAt;  // seconds after the start
        bool victory;
    };
    // The same three points are scored in every case; only the moment differs. At 29.2 s they must
    // win, at 30.6 s or 31 s they come too late.
    const Case cases[] = {{"Minigame_Maca", 29.2, true}, {"Minigame_Peteca", 29.2, true}, {"Minigame_Raquete", 29.2, true},
                          {"Minigame_Maca", 30.6, false}, {"Minigame_Raquete", 31, false}};
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.scene) + " at " + std::to_string(k.hitAt));
        TearDown();
        SetUp();
        StartGame(k.scene);
        StepSeconds(k.hitAt);
        auto raise = [&] {
            // The controller that exists tells which game is loaded. The comma raises the score
            // first, then returns the time left.
            if (auto* m = MacaController::Instance()) return m->IncreaseScore(), m->Timer();
            if (auto* p = PetecaController::Instance()) return p->IncreaseScore(), p->Timer();
            auto* r = RaqueteController::Instance();
            return r->IncreaseScore(), r->Timer();
        };
        float left = 0;
        // Three points reach the target score; the time kept is the one read after the last of
        // them.
        for (int i = 0; i < 3; ++i) left = raise();
        if (k.victory) EXPECT_EQ(left, 1);
        Step();
        // The thrower is off once the game is decided.
        EXPECT_FALSE(thrower->Enabled());
        // Leaves time for the result to be reported and shown; exactly one report may arrive, even
        // though points were raised after the end in the losing cases.
        StepSeconds(3.2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], k.victory);
        EXPECT_EQ(ResultTitle(), k.victory ? "Venceu" : "Perdeu");
    }
}

TEST_F(ThrowGamesTest, ScreenshotsOfTheThreeGames) {
    struct Case {
        const char* scene;
        const char* file;
        Vec3 probe;  // a point whose colour is known
        uint32_t rgb;
    };
    const Case cases[] = {
        {"Minigame_Maca", "throw_maca.png", ThrowLayout::TARGETS[0] + Vec3{0.33f, 0, -0.2f}, 0xD8453B},  // a ring
        {"Minigame_Peteca", "throw_peteca.png", ThrowLayout::FLOOR_HOLES[0], 0x0B0F14},
        {"Minigame_Raquete", "throw_raquete.png", ThrowLayout::WALL_HOLES[2] + Vec3{0, 0, -0.1f}, 0x0B0F14},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        StartGame(c.scene);
        // Without a waiting object there is nothing to press on, and thrower->obj is read next.
        ASSERT_TRUE(UntilReady());
        // One object in flight toward the middle.
        const Vec2 on = ScreenOf(thrower->obj->Position());
        Press(on);
        const Vec2 aim = ScreenOf({0, 3, 9});
        MoveTo(aim);
        Release(aim);
        // Release only queues its input; this step carries it out and lets the object go.
        Step();
        StepSeconds(0.3);
        // Set before Shot, which would otherwise make a half-size renderer. At 1080 x 1920 one
        // screen unit is one pixel, so the probes need no scaling.
        renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{true, 1080, 1920});
        testsupport::Picture shot = Shot(testsupport::OutputPath(c.file));
        ASSERT_TRUE(shot);
        const Vec2 p = ScreenOf(c.probe);
        // Screen y points up and picture y down: a point at y = 1500 is in row 420.
        const int x = int(p.x), y = int(1920 - p.y);
        // A 12 x 12 area sampled every 3 pixels gives 16 samples, so at least 15 must match: 14 of
        // 16 is only 0.875.
        EXPECT_GT(shot.Share({x - 6, y - 6, 12, 12}, testsupport::Rgb(c.rgb)), 0.9) << x << "," << y;
        // The pad beside the next object, lit from above.
        const Vec2 pad = ScreenOf({0.5f, 0, ThrowLayout::PAD_FAR - 0.2f});
        // A slightly wider tolerance than the default 6, as this colour comes from lighting.
        EXPECT_GT(shot.Share({int(pad.x) - 6, int(1920 - pad.y) - 6, 12, 12}, testsupport::Rgb(0x957449), 8), 0.9);
        renderer.reset();
    }
}

}  // namespace
