/*
 * Steps a small 2D scene frame by frame and checks which contact callbacks reach which components,
 * in what order and with what data. Recorder components write the events they receive into a log,
 * which the tests compare as a whole, so a repeated or stray event fails as surely as a missing
 * one. Some handlers destroy objects or colliders from inside a callback, to pin down what the
 * remaining handlers still hear. Gravity is zero unless a test turns it on, so bodies move by a
 * given velocity or by hand.
 */
#include <string>
#include <vector>

#include "engine/physics/PhysicsLayer.h"
#include "tests/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Records every event it gets as "<kind>:<other object>".
class Recorder : public Component, public ITriggerHandler2D, public ICollisionHandler2D {
public:
    std::vector<std::string> log;
    // Counted rather than logged, because a stay repeats for as long as the overlap lasts and
    // would make the log depend on the number of steps.
    int stays = 0;
    // A copy, so that a test can read the contact data after the callback has returned.
    Collision2D lastEnter;
    void OnTriggerEnter2D(Collider2D* other) override { log.push_back("TriggerEnter:" + other->gameObject()->Name()); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override { log.push_back("TriggerExit:" + other->gameObject()->Name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastEnter = c;
        log.push_back("CollisionEnter:" + c.gameObject->Name());
    }
    void OnCollisionExit2D(const Collision2D& c) override { log.push_back("CollisionExit:" + c.gameObject->Name()); }
};

using Log = std::vector<std::string>;

class ContactEventsTest : public testsupport::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }
};

TEST_F(ContactEventsTest, TriggerEnterFiresOnceNamingTheOtherAndExitWhenItLeaves) {
    BoxCollider2D* line = Box("FinishLine", {0, 0}, {1, 4}, true);
    auto* lineRec = line->gameObject()->AddComponent<Recorder>();
    GameObject* ring = Ball("Ring", {-3, 0}, 0.25f, RigidbodyType2D::Kinematic);
    auto* ringRec = ring->AddComponent<Recorder>();
    // The ring has radius 0.25 and the line spans x from -0.5 to 0.5, so they touch while the
    // ring's centre is between -0.75 and 0.75. At 5 units a second that is from 0.45 s to 0.75 s,
    // and the checks at 0.5 s and 1.1 s fall inside and after it.
    Body(ring)->SetVelocity({5, 0});

    StepSeconds(0.5);  // ring at x = -0.5: inside the line
    EXPECT_EQ(lineRec->log, (Log{"TriggerEnter:Ring"}));
    EXPECT_EQ(ringRec->log, (Log{"TriggerEnter:FinishLine"}));
    EXPECT_GT(lineRec->stays, 0);
    StepSeconds(0.6);  // x = 2.5: left it
    EXPECT_EQ(lineRec->log, (Log{"TriggerEnter:Ring", "TriggerExit:Ring"}));
    // With the ring gone, another half second must add neither a log entry nor a stay.
    int stays = lineRec->stays;
    StepSeconds(0.5);
    EXPECT_EQ(lineRec->log.size(), 2u);
    EXPECT_EQ(lineRec->stays, stays);
}

TEST_F(ContactEventsTest, TriggerFollowsHandMovedObjectsAndNeedsAMovingSide) {
    // A dragged ring (kinematic, moved through its transform) against a static line;
    // two static colliders never raise trigger events.
    BoxCollider2D* line = Box("FinishLine", {0, 0}, {1, 4}, true);
    auto* rec = line->gameObject()->AddComponent<Recorder>();
    GameObject* ring = Ball("Ring", {-3, 0}, 0.25f, RigidbodyType2D::Kinematic);
    BoxCollider2D* rock = Box("Rock", {-3, 3}, {0.5f, 0.5f});
    Step();
    ring->localPosition = {0, 0, 0};
    // The rock now covers y from 0.75 to 1.25, well inside the line, yet the log must name the
    // ring alone: both rock and line are static.
    rock->gameObject()->localPosition = {0, 1, 0};
    Step();
    EXPECT_EQ(rec->log, (Log{"TriggerEnter:Ring"}));
}

TEST_F(ContactEventsTest, HandlerDestroyingTheOtherObjectIsSafe) {
    // The hole swallows whatever enters, and a second handler on the same object runs after it.
    struct Swallow : Component, ITriggerHandler2D {
        int calls = 0;
        void OnTriggerEnter2D(Collider2D* other) override {
            ++calls;
            Destroy(other->gameObject());
        }
    };
    // Both balls start inside the hole's 2 by 2 area, so no movement is needed to raise the
    // enters.
    BoxCollider2D* hole = Box("Hole", {0, 0}, {2, 2}, true);
    auto* swallow = hole->gameObject()->AddComponent<Swallow>();
    auto* after = hole->gameObject()->AddComponent<Recorder>();
    GameObject* a = Ball("A", {0, 0}, 0.3f);
    GameObject* b = Ball("B", {0.5f, 0}, 0.3f);
    auto* bRec = b->AddComponent<Recorder>();
    // The raw pointers dangle once the balls are destroyed; a Ref turns false instead and can
    // still be tested.
    Ref<GameObject> ra(a), rb(b);
    Step(3);
    EXPECT_EQ(swallow->calls, 2);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // Both were destroyed before the later handler and before B heard of the hole.
    EXPECT_TRUE(after->log.empty());
    (void)bRec;
    Step(3);
    EXPECT_EQ(swallow->calls, 2);
    // The hole itself covers the origin, so an empty result needs the hole left out of the query
    // and both balls' colliders gone from the world.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, Physics2D::ALL_LAYERS, hole->gameObject()).empty());
}

TEST_F(ContactEventsTest, HandlerDestroyingItsOwnColliderStopsFurtherEvents) {
    // A bubble bursts on first contact and switches its collider off.
    struct Burst : Component, ICollisionHandler2D {
        int hits = 0;
        void OnCollisionEnter2D(const Collision2D& c) override {
            ++hits;
            // This removes the bubble's own collider and leaves its object alive, which is why the
            // test can still read burst and bubble after stepping.
            Destroy(c.self);
        }
    };
    GameObject* bubble = Ball("Bubble", {0, 0}, 0.5f);
    auto* burst = bubble->AddComponent<Burst>();
    // The centres are 0.9 apart and the radii add up to 1, so the two overlap by 0.1 from the
    // start and collide without moving.
    GameObject* other = Ball("Other", {0.9f, 0}, 0.5f);
    auto* otherRec = other->AddComponent<Recorder>();
    Step(5);
    EXPECT_EQ(burst->hits, 1);
    EXPECT_TRUE(otherRec->log.empty());  // the bubble's collider was gone before its turn
    EXPECT_EQ(bubble->GetComponent<CircleCollider2D>(), nullptr);
}

TEST_F(ContactEventsTest, CollisionEnterAndExitNameTheOtherWithContactData) {
    Physics2D::SetGravity({0, -10});
    // The floor's top is at y = 0.5, so the ball lands with its centre at 1 after falling 1 unit.
    // That takes about 0.45 s and ends at a speed of about 4.5, well over the bound of 1 checked
    // below.
    GameObject* ball = Ball("Ball", {0, 2}, 0.5f);
    auto* ballRec = ball->AddComponent<Recorder>();
    BoxCollider2D* floor = Box("Floor", {0, 0}, {10, 1});
    auto* floorRec = floor->gameObject()->AddComponent<Recorder>();
    // An assertion rather than an expectation, since lastEnter holds no contact data until an
    // enter has arrived. The 200 caps the wait if none does.
    ASSERT_TRUE(StepUntil([&] { return !ballRec->log.empty(); }, 200));
    EXPECT_EQ(ballRec->log, (Log{"CollisionEnter:Floor"}));
    EXPECT_EQ(floorRec->log, (Log{"CollisionEnter:Ball"}));
    const Collision2D& c = ballRec->lastEnter;
    EXPECT_NEAR(c.normal.y, 1, 1e-3);  // from the floor towards the ball
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 1);  // the floor rises towards the falling ball
    // The same contact seen from the floor has the opposite normal, as the normal points towards
    // the object that receives the event.
    EXPECT_NEAR(floorRec->lastEnter.normal.y, -1, 1e-3);

    // After 0.3 s the ball has risen 10 * 0.3 - 10 * 0.09 / 2 = 2.55 units and is still climbing,
    // so it cannot land again and log a second enter.
    Body(ball)->SetVelocity({0, 10});
    StepSeconds(0.3);
    EXPECT_EQ(ballRec->log, (Log{"CollisionEnter:Floor", "CollisionExit:Floor"}));
}

TEST_F(ContactEventsTest, DisabledColliderGetsExitAndIgnoredLayersDoNotTouch) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {2, 2}, true);
    auto* rec = zone->gameObject()->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 0}, 0.3f);
    Step(2);
    // The ball stays where it is, so the exit must come from the disabling alone.
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    Step(2);
    EXPECT_EQ(rec->log, (Log{"TriggerEnter:Ball", "TriggerExit:Ball"}));

    Physics2D::SetLayer(ball, 8);
    // The layer pair is ignored before the collider comes back on; the other way round, the
    // overlap could be reported first.
    Physics2D::IgnoreLayerCollision(0, 8);
    ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(rec->log.size(), 2u);
    // Passing false lifts the rule again. The pair already overlaps, and that must count as a new
    // enter without any movement.
    Physics2D::IgnoreLayerCollision(0, 8, false);
    Step(2);
    EXPECT_EQ(rec->log.back(), "TriggerEnter:Ball");
}

TEST_F(ContactEventsTest, ChildCollidersReportToTheirRigidbodysObject) {
    GameObject* body = Ball("Body", {-3, 0}, 0.2f, RigidbodyType2D::Kinematic);
    auto* bodyRec = body->AddComponent<Recorder>();
    GameObject* arm = GameObject::Create("Arm", body);
    arm->localPosition = {1, 0, 0};
    // The arm has a collider but no rigidbody of its own, so its contacts belong to the nearest
    // body above it, and the recorder on Body hears them.
    arm->AddComponent<CircleCollider2D>()->radius = 0.2f;
    Box("Zone", {0, 0}, {1, 1}, true);
    Step();
    body->localPosition = {-1, 0, 0};  // the arm (x = 0) is inside, the body is not
    Step();
    EXPECT_EQ(bodyRec->log, (Log{"TriggerEnter:Zone"}));
}

}  // namespace
