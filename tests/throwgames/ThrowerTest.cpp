#include <cmath>

#include "minigames/throwgames/Shooter.h"
#include "minigames/throwgames/ShooterApple.h"
#include "tests/throwgames/ThrowFixture.h"

using namespace throwtest;

namespace {

TEST(ThrowerPowerTest, HoldTimeGivesThePower) {
    Shooter s;
    struct Case {
        float hold, power;
    };
    const Case cases[] = {{0, 12}, {0.1f, 12}, {0.2f, 12}, {0.375f, 7.5f}, {0.55f, 3}, {0.56f, 3}, {5, 3}};
    for (auto& c : cases) EXPECT_NEAR(s.PowerFor(c.hold), c.power, 1e-3f) << "hold " << c.hold;
}

class ThrowerTest : public ThrowTest {};

TEST_F(ThrowerTest, AnObjectRollsUpToTheLaunchPointAndWaits) {
    StartGame("Minigame_Maca");
    ASSERT_TRUE(thrower);
    ASSERT_TRUE(thrower->obj);
    // Made a unit behind the launch point, under it, rolling toward it.
    EXPECT_NEAR(thrower->obj->Position().z, ThrowLayout::SHOT_POINT.z - 1, 0.1f);
    EXPECT_EQ(thrower->obj->Parent(), thrower->shotPoint.Get());
    ASSERT_TRUE(UntilReady());
    EXPECT_LT(engine::Time::GetTime(), 2.0);
    EXPECT_EQ(thrower->obj->Position(), thrower->shotPoint->Position());
    // Held still while it waits.
    StepSeconds(1);
    EXPECT_LT(Vec3::Distance(thrower->obj->Position(), thrower->shotPoint->Position()), 0.02f);
}

TEST_F(ThrowerTest, FlickPowerFollowsTheHoldThatStartsWhenThePointerMoves) {
    struct Case {
        std::vector<double> holdFrames;  // frame lengths between the move and the release
        float power;
    };
    const Case cases[] = {{{0.1, 0.1}, 12}, {{0.2, 0.175}, 7.5f}, {{0.25, 0.25, 0.1}, 3}};
    for (auto& c : cases) {
        TearDown();
        SetUp();
        StartGame("Minigame_Maca");
        ASSERT_TRUE(UntilReady());
        const Vec2 on = ScreenOf(thrower->obj->Position());
        Press(on);
        EXPECT_TRUE(thrower->obj->GetComponent<ShootedObject>()->isActive);
        EXPECT_EQ(thrower->touchPos, on);
        // The finger rests: no hold yet, whatever the time.
        StepSeconds(1);
        EXPECT_EQ(thrower->state, ThrowerBase::ShotState::Ready);
        const Vec2 aim = ScreenOf(ThrowLayout::TARGETS[1]);
        MoveTo(aim);
        EXPECT_EQ(thrower->state, ThrowerBase::ShotState::DirectionAndPower);
        EXPECT_DOUBLE_EQ(thrower->startTime, engine::Time::GetTime());
        for (size_t i = 0; i + 1 < c.holdFrames.size(); ++i) Step(1, c.holdFrames[i]);
        auto* body = thrower->objRigidbody.Get();
        ASSERT_TRUE(body);
        sounds.clear();
        Release(aim);
        Step(1, c.holdFrames.back());
        EXPECT_NEAR(thrower->ShotPower(), c.power, 1e-3f);
        EXPECT_NEAR(body->Velocity().Length(), c.power, 1e-3f);
        EXPECT_GT(body->Velocity().z, 0.f);
        EXPECT_EQ(CountSound("MacaColeta"), 1);
        EXPECT_EQ(thrower->state, ThrowerBase::ShotState::Charging);
        EXPECT_FALSE(thrower->obj);  // the next one is made on the next frame
        Step();
        EXPECT_TRUE(thrower->obj);
        EXPECT_NE(thrower->obj->GetComponent<engine::Rigidbody3D>(), body);
    }
}

TEST_F(ThrowerTest, AHoldOverFiveSecondsDiscardsTheObjectAndAnotherRollsIn) {
    StartGame("Minigame_Peteca");
    ASSERT_TRUE(UntilReady());
    engine::Ref<GameObject> first(thrower->obj.Get());
    const Vec2 on = ScreenOf(first->Position());
    Press(on);
    MoveTo(on + Vec2{0, 40});
    StepSeconds(4.9);
    EXPECT_TRUE(first);
    EXPECT_EQ(thrower->state, ThrowerBase::ShotState::DirectionAndPower);
    StepSeconds(0.2);
    EXPECT_FALSE(first);
    EXPECT_EQ(thrower->state, ThrowerBase::ShotState::Charging);
    // A release now throws nothing.
    Release(on);
    Step();
    ASSERT_TRUE(UntilReady());
    EXPECT_NE(thrower->obj.Get(), first.Get());
    EXPECT_EQ(thrower->obj->Name(), "Peteca2");  // the Shooter numbers its objects
}

TEST_F(ThrowerTest, ATouchOffTheObjectOrOnOnePickedBeforeDoesNothing) {
    StartGame("Minigame_Raquete");
    ASSERT_TRUE(UntilReady());
    Press({100, 300});  // the floor, not the ball
    EXPECT_LT(thrower->touchPos.x, 0);
    EXPECT_FALSE(thrower->obj->GetComponent<ShootedObject>()->isActive);
    Release({100, 300});
    Step();
    const Vec2 on = ScreenOf(thrower->obj->Position());
    Press(on);
    Release(on);
    Step();
    EXPECT_EQ(thrower->state, ThrowerBase::ShotState::Ready);  // picked, not moved: no hold yet
    thrower->touchPos = {-1, 0};                                // as after a hold given up elsewhere
    Press(on);
    EXPECT_LT(thrower->touchPos.x, 0);  // already picked once
}

TEST_F(ThrowerTest, AimingStraightAtTheLaunchPointDropsTheObjectWithSpinOnly) {
    StartGame("Minigame_Raquete");
    ASSERT_TRUE(UntilReady());
    auto* s = dynamic_cast<Shooter*>(thrower);
    ASSERT_TRUE(s);
    // No lift, and the aim depth at the launch point: the pointer on it gives no direction.
    s->offsetY = 0;
    const Vec3 launch = s->shotPoint->Position();
    s->targetZ = s->cameraForShooter->WorldToScreenPoint(launch).z;
    const Vec2 on = ScreenOf(launch);
    std::vector<std::pair<Vec3, float>> shots;
    s->Shooted.Add(engine::Delegate<void(Vec3, float)>([&](Vec3 d, float t) { shots.push_back({d, t}); }));
    Press(on + Vec2{5, 0});
    MoveTo(on);
    Step(1, 0.1);
    auto* body = s->objRigidbody.Get();
    Release(on);
    Step();
    EXPECT_EQ(s->direction, Vec3{});
    EXPECT_EQ(body->Velocity(), Vec3{});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].first, Vec3{});
    EXPECT_NEAR(shots[0].second, 0.1f + float(FRAME), 1e-4f);  // the hold time, not the power
    Step(1, engine::Time::FixedDeltaTime());
    // Spin about the launch point's left (minus right) axis, and no throw: it stays on the pad.
    EXPECT_LT(body->AngularVelocity().x, -1.f);
    EXPECT_NEAR(body->AngularVelocity().y, 0, 1e-3f);
    EXPECT_LT(body->Velocity().Length(), 0.5f);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-3f);
}

TEST_F(ThrowerTest, TheThrowsTorqueLastsOneStep) {
    StartGame("Minigame_Maca");
    ASSERT_TRUE(UntilReady());
    const Vec2 on = ScreenOf(thrower->obj->Position());
    Press(on);
    const Vec2 aim = ScreenOf(ThrowLayout::TARGETS[0]);
    MoveTo(aim);
    auto* body = thrower->objRigidbody.Get();
    Release(aim);
    Step();  // thrown in this frame's update: no physics step yet
    const float dt = engine::Time::FixedDeltaTime();
    Step(1, dt);
    const float spin = body->AngularVelocity().Length();
    // torque × dt / (2/5 m r²), for one step only.
    const float r = ThrowLayout::OBJECT_RADIUS;
    EXPECT_NEAR(spin, thrower->torque * dt / (0.4f * r * r), 0.05f * spin);
    Step(3, dt);
    EXPECT_NEAR(body->AngularVelocity().Length(), spin, 0.01f * spin);  // in flight: only the angular drag
}

TEST_F(ThrowerTest, WithoutLocalInputATouchStillPicksButOnlyAReplayedThrowGoes) {
    StartGame("Minigame_Peteca");
    ASSERT_TRUE(UntilReady());
    auto* s = dynamic_cast<Shooter*>(thrower);
    s->LocalPlayerWhoShoots = false;
    const Vec2 on = ScreenOf(s->obj->Position());
    Press(on);
    MoveTo(on + Vec2{0, 50});
    EXPECT_EQ(s->state, ThrowerBase::ShotState::DirectionAndPower);
    Release(on);
    StepSeconds(6);  // neither the release nor the time-out moves it on
    EXPECT_EQ(s->state, ThrowerBase::ShotState::DirectionAndPower);
    ASSERT_TRUE(s->obj);
    auto* body = s->objRigidbody.Get();
    s->DetectingShot(0.375f, {0, 0.6f, 0.8f});
    EXPECT_EQ(s->state, ThrowerBase::ShotState::Charging);
    EXPECT_NEAR(body->Velocity().y, 0.6f * 7.5f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 0.8f * 7.5f, 1e-3f);
}

TEST_F(ThrowerTest, ThrownObjectsLeaveOnTheFloorAfterTheirFlightOrOutsideTheVolume) {
    StartGame("Minigame_Peteca");
    ASSERT_TRUE(UntilReady());
    // Rolling in and waiting on the pad and the floor removes nothing.
    engine::Ref<GameObject> waiting(thrower->obj.Get());
    StepSeconds(2);
    EXPECT_TRUE(waiting);

    struct Case {
        const char* name;
        Vec3 at, velocity;
        bool gravity;
        double leavesBy;
    };
    const Case cases[] = {
        {"lands on the floor", {4, 1, 4}, {0, 0, 0}, true, 0.45 + 0.5 + 0.1},
        {"flies on and on", {8, 2, 3}, {0, 0, 0.5f}, false, ShootedObject::FLIGHT_TIME + 0.5 + 0.1},
        {"leaves the play volume", {5, 2, 55}, {0, 0, 20}, false, 0.25 + 0.5 + 0.1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Flying<Plain>(c.name, c.at, c.velocity);
        go->GetComponent<engine::Rigidbody3D>()->useGravity = c.gravity;
        engine::Ref<GameObject> ref(go);
        StepSeconds(c.leavesBy - 0.7);
        EXPECT_TRUE(ref);
        StepSeconds(0.7);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
