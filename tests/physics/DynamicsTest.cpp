/*
 * Lets rigid bodies run in the stepped 2D world and checks where they end up and how fast they
 * move. The tests cover gravity, forces, drag, kinematic moves, hand edits of the transform,
 * pausing and collision shapes. Poses pass both ways between object and body, so a test may move
 * an object and then read the body, or the reverse. Tolerances leave room for the fixed step of
 * 0.02 s, which does not line up with the frames. The last test replaces the engine midway to show
 * that no physics state carries over.
 */
#include <cmath>

#include "tests/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class DynamicsTest : public testsupport::PhysicsTest {};

TEST_F(DynamicsTest, BallFallsUnderGravityAndComesToRestOnABox) {
    GameObject* ball = Ball("Ball", {0, 5}, 0.5f);
    Box("Floor", {0, 0}, {10, 1});
    StepSeconds(0.5);
    // Free fall: y = 5 - g t^2 / 2 (semi-implicit Euler lands slightly lower).
    EXPECT_NEAR(Pos(ball).y, 5 - 0.5 * 9.81 * 0.25, 0.1);
    // Half a second of gravity gives about -4.9. One step adds about 0.2, so the bound leaves room
    // for two steps fewer than expected.
    EXPECT_LT(Body(ball)->Velocity().y, -4.5f);
    StepSeconds(3);
    // Resting on the floor's top (y = 0.5) within Box2D's contact skin.
    EXPECT_NEAR(Pos(ball).y, 1.0, 0.03);
    EXPECT_NEAR(Body(ball)->Velocity().y, 0, 0.05);
    EXPECT_NEAR(Pos(ball).x, 0, 1e-4);
}

TEST_F(DynamicsTest, GravitySettingAndGravityScaleApply) {
    Physics2D::SetGravity({0, 0});
    GameObject* drifting = Ball("Drift", {0, 0});
    GameObject* floating = Ball("Float", {5, 0});
    Body(floating)->SetGravityScale(0);
    Body(drifting)->SetVelocity({1, 0});
    StepSeconds(1);
    EXPECT_NEAR(Pos(drifting).x, 1, 0.03);
    EXPECT_NEAR(Pos(drifting).y, 0, 1e-5);

    // Gravity changed in mid-run must reach bodies that already exist: one second at 10 drops the
    // drifting ball about 5 units, while the one with scale 0 stays put.
    Physics2D::SetGravity({0, -10});
    StepSeconds(1);
    EXPECT_LT(Pos(drifting).y, -4);
    EXPECT_NEAR(Pos(floating).y, 0, 1e-5);
}

TEST_F(DynamicsTest, ForcesAndImpulsesFollowNewtonAndDragSlowsTheBody) {
    Physics2D::SetGravity({0, 0});
    GameObject* pushed = Ball("Pushed", {0, 0});
    GameObject* kicked = Ball("Kicked", {0, 5});
    GameObject* damped = Ball("Damped", {0, 10});
    float mass = Body(pushed)->Mass();
    ASSERT_GT(mass, 0);
    // An impulse changes velocity by impulse / mass, so 2 * mass gives a speed of 2 whatever the
    // ball weighs.
    Body(kicked)->AddImpulse({2 * mass, 0});
    Body(damped)->SetVelocity({4, 0});
    // Drag 2 for one second shrinks the speed by about e^-2, from 4 to roughly 0.54, which lies
    // between the two bounds below.
    Body(damped)->SetDrag(2);
    // A continuous force lasts one step, so it is applied every fixed step, as the tilt ball does.
    struct Pusher : Component {
        // Must be set before the first fixed step, because FixedUpdate uses it unchecked.
        Rigidbody2D* rb = nullptr;
        Vec2 force{};
        void FixedUpdate() override { rb->AddForce(force); }
    };
    auto* p = pushed->AddComponent<Pusher>();
    p->rb = Body(pushed);
    // Scaled by the mass, the force adds 3 * 0.02 = 0.06 to the speed per step, or 3 over the 50
    // steps of a second.
    p->force = {3 * mass, 0};  // 3 units/s^2
    StepSeconds(1);
    EXPECT_NEAR(Body(pushed)->Velocity().x, 3, 0.1);
    EXPECT_NEAR(Body(kicked)->Velocity().x, 2, 1e-4);
    EXPECT_LT(Body(damped)->Velocity().x, 1);
    EXPECT_GT(Body(damped)->Velocity().x, 0.1);
}

TEST_F(DynamicsTest, PoseIsWrittenBackAndHandMovesTeleport) {
    Physics2D::SetGravity({0, 0});
    GameObject* ball = Ball("Ball", {0, 0});
    // Without angular drag the spin holds at 90 degrees a second, so one second turns the ball by
    // 90 degrees.
    Body(ball)->SetAngularDrag(0);
    Body(ball)->SetAngularVelocity(90);
    StepSeconds(1);
    EXPECT_NEAR(ball->localRotation, 90, 1);
    EXPECT_NEAR(Body(ball)->AngularVelocity(), 90, 1);

    // The next step must take this position over into the body instead of overwriting it with the
    // body's old one.
    ball->localPosition = {3, 4, 7};
    Step();
    EXPECT_NEAR(Body(ball)->Position().x, 3, 1e-4);
    EXPECT_NEAR(Body(ball)->Position().y, 4, 1e-4);
    EXPECT_FLOAT_EQ(ball->localPosition.z, 7);  // z belongs to the object

    // The ball is still spinning here; unfrozen, it would turn another 45 degrees in the half
    // second that follows.
    Body(ball)->SetFreezeRotation(true);
    float r = ball->localRotation;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ball->localRotation, r);
}

TEST_F(DynamicsTest, ChildOfAMovedParentWritesItsWorldPose) {
    Physics2D::SetGravity({0, -10});
    GameObject* parent = At("Parent", {10, 0});
    // A quarter turn carries the local offset (1, 0) to (0, 1). World and local axes now differ,
    // so a fall along world y is a move along the parent's x, and a world pose stored as a local
    // one would show up as a change in the ball's world x.
    parent->localRotation = 90;
    GameObject* ball = Ball("Ball", {0, 0});
    ball->SetParent(parent);
    ball->localPosition = {1, 0, 0};  // world (10, 1)
    Step();
    EXPECT_NEAR(ball->Position().x, 10, 1e-3);
    StepSeconds(1);
    EXPECT_NEAR(ball->Position().x, 10, 1e-3);
    EXPECT_LT(ball->Position().y, -3);
}

TEST_F(DynamicsTest, KinematicMovePositionSweepsAndKeepsNoVelocity) {
    GameObject* pusher = Ball("Pusher", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    Body(pusher)->MovePosition({1, 0});
    Step(2);  // one fixed step of 0.02 s runs per 1/60 frame at most
    EXPECT_NEAR(Pos(pusher).x, 1, 1e-4);
    EXPECT_NEAR(Body(pusher)->Velocity().x, 0, 1e-6);
    // Covering 1 unit within one step takes a speed of 50. Were any of that left on the body, it
    // would carry the pusher on during this second.
    StepSeconds(1);
    EXPECT_NEAR(Pos(pusher).x, 1, 1e-4);  // kinematic bodies ignore gravity
}

TEST_F(DynamicsTest, TimeScaleZeroFreezesTheWorld) {
    GameObject* ball = Ball("Ball", {0, 5});
    StepSeconds(0.2);
    Vec2 before = Pos(ball);
    // An equal count afterwards shows that no steps ran at all, which is stronger than the ball
    // merely standing still.
    long steps = PhysicsWorld2D::Get()->StepCount();
    Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_EQ(Pos(ball), before);
    EXPECT_EQ(PhysicsWorld2D::Get()->StepCount(), steps);
    Time::SetTimeScale(1);
    StepSeconds(0.2);
    EXPECT_LT(Pos(ball).y, before.y);
}

TEST_F(DynamicsTest, InactiveOrUnsimulatedBodiesStopAndResume) {
    GameObject* ball = Ball("Ball", {0, 5});
    StepSeconds(0.2);
    ball->SetActive(false);
    Vec2 held = Pos(ball);
    StepSeconds(0.5);
    EXPECT_EQ(Pos(ball), held);
    ball->SetActive(true);
    StepSeconds(0.1);
    EXPECT_LT(Pos(ball).y, held.y);

    // The object stays active this time. Its body must both stop moving and vanish from queries,
    // even at its own centre.
    Body(ball)->SetSimulated(false);
    held = Pos(ball);
    StepSeconds(0.5);
    EXPECT_EQ(Pos(ball), held);
    EXPECT_EQ(Physics2D::OverlapPoint(held), nullptr);
}

TEST_F(DynamicsTest, BallRollsDownATiltedTableIntoAHoleTrigger) {
    // The table game: tilt is a force each step, the hole a trigger area; the tilt presses
    // the ball against the upper wall.
    Physics2D::SetGravity({0, 0});
    GameObject* ball = Ball("Ball", {-3, 0}, 0.3f);
    // The hole spans y from -0.8 to 0.8 and the walls keep the ball's centre within 0.6 of the
    // middle, so the ball cannot roll past it. It touches the hole's left edge, x = 2.8, with its
    // centre at 2.5.
    Box("Hole", {3, 0}, {0.4f, 1.6f}, true);
    Box("WallTop", {0, 1}, {10, 0.2f});
    Box("WallBottom", {0, -1}, {10, 0.2f});
    struct Tilt : Component, ITriggerHandler2D {
        Rigidbody2D* rb = nullptr;
        bool inHole = false;
        void FixedUpdate() override {
            // Repeated in each fixed step after the capture, in place of the tilt force, so the
            // ball stays in the hole.
            if (inHole) rb->SetVelocity({0, 0});
            else rb->AddForce(Vec2{1, 0.2f} * 10);
        }
        void OnTriggerEnter2D(Collider2D* other) override {
            if (other->gameObject()->Name() == "Hole") inHole = true;
        }
    };
    auto* tilt = ball->AddComponent<Tilt>();
    tilt->rb = Body(ball);
    // The 600 is a limit on the wait; a ball that gets stuck fails the test instead of looping
    // forever.
    EXPECT_TRUE(StepUntil([&] { return tilt->inHole; }, 600));
    EXPECT_GT(Pos(ball).x, 2);
    EXPECT_LT(std::fabs(Pos(ball).y), 0.75f);  // kept between the walls
}

TEST_F(DynamicsTest, ConcavePolygonsAndChainsCollide) {
    // A V-shaped cup of a polygon and a chain floor: both hold a ball.
    auto* cup = At("Cup", {0, 0})->AddComponent<PolygonCollider2D>();
    // The point (0, 0.3) is the bottom of the notch. Treated as its convex hull, the cup would be
    // closed at y = 2 and hold the ball near 2.2; resting in the notch puts the ball's centre near
    // 0.58, inside the bounds below.
    cup->points = {{-2, 0}, {2, 0}, {2, 2}, {1.8f, 2}, {0, 0.3f}, {-1.8f, 2}, {-2, 2}};
    GameObject* inCup = Ball("InCup", {0.5f, 3}, 0.2f);
    auto* floor = At("Floor", {10, 0})->AddComponent<EdgeCollider2D>();
    // The points are relative to the object at x = 10, so the lowest one lies at world (10, 0) and
    // the ball settles above it.
    floor->points = {{-3, 1}, {0, 0}, {3, 1}};
    GameObject* onChain = Ball("OnChain", {10, 3}, 0.2f);
    StepSeconds(4);
    EXPECT_GT(Pos(inCup).y, 0.3f);
    EXPECT_LT(Pos(inCup).y, 1.0f);
    EXPECT_NEAR(Pos(inCup).x, 0, 0.3f);
    EXPECT_GT(Pos(onChain).y, 0.1f);
    EXPECT_NEAR(Pos(onChain).x, 10, 0.3f);
}

}  // namespace

namespace {

class WorldLifetimeTest : public testsupport::PhysicsTest {};

// Kept outside the component, which is destroyed together with the engine and could not be read
// afterwards.
int teardownQueries = 0;
bool teardownHit = false;

TEST_F(WorldLifetimeTest, EachEngineGetsAFreshWorldAndTeardownQueriesAreSafe) {
    // A component that asks the physics while its engine shuts down.
    struct AskOnDestroy : Component {
        void OnDestroy() override {
            ++teardownQueries;
            // Both queries cross the place where the Old box stood; neither may find it while the
            // engine shuts down.
            teardownHit = Physics2D::OverlapPoint({0, 0}) != nullptr || Physics2D::Raycast({-5, 0}, {1, 0});
        }
    };
    // An unusual value, so that gravity surviving into the next engine would be noticed.
    Physics2D::SetGravity({0, 3});
    Box("Old", {0, 0}, {1, 1})->gameObject()->AddComponent<AskOnDestroy>();
    Ball("Ball", {5, 0});
    StepSeconds(0.5);

    // The old engine goes completely before the new one is made. Pointers to its objects must not
    // be used from here on.
    eng.reset();
    EXPECT_EQ(teardownQueries, 1);
    EXPECT_FALSE(teardownHit);
    EngineOptions o;
    o.clock = clock;
    o.preferences = prefs;
    eng = std::make_unique<Engine>(o);  // often at the old one's address

    // The old world had its own gravity, a box over the origin and a run of steps behind it. The
    // default gravity, an empty query and a zero count show that none of this was kept.
    EXPECT_EQ(Physics2D::Gravity(), Vec2(0, -9.81f));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(PhysicsWorld2D::Get()->StepCount(), 0);
    GameObject* ball = Ball("NewBall", {0, 5});
    StepSeconds(0.5);
    EXPECT_LT(Pos(ball).y, 4);  // the new world is hooked into the new engine's frame
}

}  // namespace
