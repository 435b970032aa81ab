/*
 * Exercises the 3D physics: forces on bodies, enter and exit events, raycasts and turned shapes,
 * and then the mapping between screen and world in the perspective camera. Spheres normally carry
 * a rigidbody and move, while boxes are bare colliders that serve as floors, walls and trigger
 * areas. Tests build a scene, step it and read back poses, velocities or the logs kept by
 * Recorder3D. The ray tests need no stepping, as queries see colliders where their objects stand
 * at that moment.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/ui/Camera3D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Recorder3D : public Component, public ITriggerHandler3D, public ICollisionHandler3D {
public:
    std::vector<std::string> log;
    Collision3D lastEnter;
    // Makes the trigger handler destroy what entered, for the test in which one side vanishes in
    // the middle of event delivery.
    bool destroyOtherOnEnter = false;
    void OnTriggerEnter(Collider3D* other) override {
        log.push_back("TriggerEnter:" + other->gameObject()->Name());
        // Comes after the logging, because the other object's name must be read while the object
        // still exists.
        if (destroyOtherOnEnter) Destroy(other->gameObject());
    }
    void OnTriggerExit(Collider3D* other) override { log.push_back("TriggerExit:" + other->gameObject()->Name()); }
    void OnCollisionEnter(const Collision3D& c) override {
        lastEnter = c;
        log.push_back("CollisionEnter:" + c.gameObject->Name());
    }
    void OnCollisionExit(const Collision3D& c) override { log.push_back("CollisionExit:" + c.gameObject->Name()); }
};
using Log = std::vector<std::string>;

class Physics3DTest : public testsupport::EngineTest {
protected:
    // With body set to false the sphere is a bare collider that gravity and forces do not move.
    static GameObject* Sphere(const std::string& name, Vec3 at, float radius = 0.5f, bool body = true) {
        auto* go = GameObject::Create(name);
        go->localPosition = at;
        go->AddComponent<SphereCollider3D>()->radius = radius;
        if (body) go->AddComponent<Rigidbody3D>();
        return go;
    }
    // Adds no rigidbody, so the box stays where it is put. It returns the collider; the object is
    // reached through gameObject().
    static BoxCollider3D* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->localPosition = at;
        auto* c = go->AddComponent<BoxCollider3D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    static Rigidbody3D* Body(GameObject* go) { return go->GetComponent<Rigidbody3D>(); }
    // One fixed step of 0.02 s.
    void FixedStep() { Step(1, Time::FixedDeltaTime()); }
};

TEST_F(Physics3DTest, GravityPullsDownAndForcesMoveByMass) {
    EXPECT_EQ(Physics3D::Gravity(), (Vec3{0, -9.81f, 0}));
    GameObject* falling = Sphere("Falling", {0, 10, 0});
    GameObject* floating = Sphere("Floating", {5, 10, 0});
    Body(floating)->useGravity = false;
    Body(floating)->mass = 2;
    Body(floating)->AddForce({4, 0, 0}, ForceMode3D::Impulse);  // 4 / 2 = 2 per second
    StepSeconds(1.0);
    EXPECT_NEAR(Body(falling)->Velocity().y, -9.81f, 0.05f);
    // The exact fall is 4.905 units. Stepping at 0.02 s can shift that by about 9.81 * 0.02 / 2 =
    // 0.1, within the tolerance.
    EXPECT_NEAR(falling->Position().y, 10 - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(Body(floating)->Velocity().x, 2, 1e-3f);
    EXPECT_NEAR(floating->Position().x, 7, 0.05f);
    EXPECT_NEAR(floating->Position().y, 10, 1e-4f);
}

TEST_F(Physics3DTest, ATorqueOrForceLastsOneFixedStep) {
    GameObject* ball = Sphere("Ball", {0, 0, 0});
    Rigidbody3D* rb = Body(ball);
    rb->useGravity = false;
    rb->angularDrag = 0;
    FixedStep();
    rb->AddTorque({0, 0, 10});
    rb->AddForce({5, 0, 0});
    FixedStep();
    // Taken after the one step in which the force and torque acted; the later values are compared
    // with these.
    const float spin = rb->AngularVelocity().z, speed = rb->Velocity().x;
    EXPECT_GT(spin, 0.f);
    EXPECT_NEAR(speed, 5 * Time::FixedDeltaTime(), 1e-4f);  // F / m × one step
    // Two more steps without a new push. A force that stayed on would raise the speed from 0.1 to
    // 0.3, and the torque would keep adding spin.
    FixedStep();
    FixedStep();
    EXPECT_NEAR(rb->AngularVelocity().z, spin, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, speed, 1e-4f);
    // The spin shows in the full 3D rotation, about z.
    EXPECT_GT(Orientation3D::Of(ball).AngleDegrees(), 0.1f);
    // A turn about z keeps the x axis in the xy plane, so its z part stays 0.
    EXPECT_NEAR(Orientation3D::Of(ball).Rotate({1, 0, 0}).z, 0, 1e-4f);
}

TEST_F(Physics3DTest, NoStepAtTimeScaleZero) {
    GameObject* ball = Sphere("Ball", {0, 5, 0});
    Time::SetTimeScale(0);
    StepSeconds(0.5);
    // Compared exactly: with no step run, nothing may have touched the position.
    EXPECT_EQ(ball->Position().y, 5);
    EXPECT_EQ(Body(ball)->Velocity(), Vec3{});
}

TEST_F(Physics3DTest, CollisionEnterOnceOnLandingAndExitOnLeaving) {
    // The floor's top lies at y = 0, so the ball of radius 0.5 comes to rest with its centre at
    // 0.5. It first falls 1.5 units, which takes about 0.55 s of the 1.5 s run.
    BoxCollider3D* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorRec = floor->gameObject()->AddComponent<Recorder3D>();
    GameObject* ball = Sphere("Ball", {0, 2, 0});
    auto* ballRec = ball->AddComponent<Recorder3D>();
    StepSeconds(1.5);
    EXPECT_EQ(floorRec->log, (Log{"CollisionEnter:Ball"}));
    EXPECT_EQ(ballRec->log, (Log{"CollisionEnter:Floor"}));
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);          // resting on the floor
    EXPECT_GT(ballRec->lastEnter.normal.y, 0.9f);          // from the floor towards the ball
    // Positive although the ball moves down: the velocity is that of the floor as seen from the
    // ball. The size is sqrt(2 * 9.81 * 1.5), about 5.4.
    EXPECT_GT(ballRec->lastEnter.relativeVelocity.y, 4.f);  // it came down at about 5.4
    ball->localPosition = {0, 5, 0};                         // lifted by hand
    // In 0.1 s the ball drops only about 0.05 from its new height, so the exit is logged without a
    // second landing.
    StepSeconds(0.1);
    EXPECT_EQ(floorRec->log, (Log{"CollisionEnter:Ball", "CollisionExit:Ball"}));
}

TEST_F(Physics3DTest, TriggersLetThingsThroughAndReportEnterAndExit) {
    // The hole spans z from 4.5 to 5.5, so a ball of radius 0.25 overlaps it while its centre is
    // between 4.25 and 5.75. At 10 units a second that is from 0.425 s to 0.575 s, and the two
    // checks fall inside and after it.
    BoxCollider3D* hole = Box("Hole", {0, 0, 5}, {2, 2, 1}, true);
    auto* holeRec = hole->gameObject()->AddComponent<Recorder3D>();
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball)->useGravity = false;
    Body(ball)->SetVelocity({0, 0, 10});
    StepSeconds(0.5);  // z = 5: inside
    EXPECT_EQ(holeRec->log, (Log{"TriggerEnter:Ball"}));
    StepSeconds(0.5);  // z = 10: through and out
    EXPECT_EQ(holeRec->log, (Log{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_NEAR(Body(ball)->Velocity().z, 10, 1e-3f);  // no push back
}

TEST_F(Physics3DTest, AHandlerMayDestroyTheOtherSide) {
    BoxCollider3D* hole = Box("Hole", {0, 0, 0}, {2, 2, 2}, true);
    auto* rec = hole->gameObject()->AddComponent<Recorder3D>();
    rec->destroyOtherOnEnter = true;
    // Starts in the middle of the hole, so the enter, and with it the destruction, comes as soon
    // as the physics steps.
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball)->useGravity = false;
    auto* ballRec = ball->AddComponent<Recorder3D>();
    // The ball pointer dangles after the handler has run; the Ref can still be asked whether the
    // object exists.
    Ref<GameObject> ref(ball);
    StepSeconds(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(rec->log, (Log{"TriggerEnter:Ball"}));
    (void)ballRec;  // destroyed with its object before its own enter
    StepSeconds(0.1);
    EXPECT_EQ(rec->log, (Log{"TriggerEnter:Ball"}));  // no exit for a pair that is gone
}

TEST_F(Physics3DTest, RaysHitNearestFirstAndHonourLayersAndTriggers) {
    BoxCollider3D* nearBox = Box("Near", {0, 0, 3}, {1, 1, 1});
    BoxCollider3D* farBox = Box("Far", {0, 0, 8}, {1, 1, 1});
    BoxCollider3D* trigger = Box("Zone", {0, 0, 5}, {1, 1, 1}, true);
    // The layer is set through the 2D interface, yet the 3D ray masks below must honour it.
    Physics2D::SetLayer(nearBox->gameObject(), 8);
    Ray3 ray{{0, 0, 0}, {0, 0, 1}};

    // The ray meets the front faces at 2.5 for Near, 4.5 for Zone and 7.5 for Far. A distance of 6
    // therefore reaches the first two and a distance of 2 none. The mask 1 << 8 selects the layer
    // of Near, and its complement leaves out that layer alone.
    struct Case {
        LayerMask mask;
        bool triggers;
        float distance;
        std::vector<std::string> hit;
    };
    const std::vector<Case> cases = {
        {Physics3D::ALL_LAYERS, true, 100, {"Near", "Zone", "Far"}},
        {Physics3D::ALL_LAYERS, false, 100, {"Near", "Far"}},
        {~(LayerMask(1) << 8), true, 100, {"Zone", "Far"}},
        {LayerMask(1) << 8, true, 100, {"Near"}},
        {Physics3D::ALL_LAYERS, true, 6, {"Near", "Zone"}},
        {Physics3D::ALL_LAYERS, true, 2, {}},
    };
    for (const auto& c : cases) {
        // This switch belongs to the world, not to one query, so it stays as set until changed; it
        // is turned back on after the loop.
        PhysicsWorld3D::Get()->queriesHitTriggers = c.triggers;
        std::vector<std::string> names;
        for (auto& h : Physics3D::RaycastAll(ray, c.distance, c.mask)) names.push_back(h.gameObject()->Name());
        // Comparing whole lists checks the order as well: hits must come nearest first.
        EXPECT_EQ(names, c.hit) << "mask " << c.mask << " distance " << c.distance;
    }
    PhysicsWorld3D::Get()->queriesHitTriggers = true;
    RaycastHit3D first = Physics3D::Raycast(ray);
    ASSERT_TRUE(first);
    // Near is centred at z = 3 and is 1 deep, so its front face is at 2.5, and the normal there
    // points back at the ray's origin.
    EXPECT_NEAR(first.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(first.normal.z, -1, 1e-3f);
    // A collider moved by hand is met where it now stands; a zero direction meets nothing.
    farBox->gameObject()->localPosition = {0, 0, 1.5f};
    // Far now has its front face at z = 1, ahead of Near at 2.5. No step has run since the move,
    // so the query itself must pick up the new place.
    EXPECT_EQ(Physics3D::Raycast(ray).gameObject()->Name(), "Far");
    EXPECT_FALSE(Physics3D::Raycast({{0, 0, 0}, {0, 0, 0}}));
    (void)trigger;
}

TEST_F(Physics3DTest, TurnedBoxesCollideAsTurned) {
    // A box turned 90° about y presents its long side along z.
    BoxCollider3D* wall = Box("Wall", {0, 0, 0}, {6, 1, 0.2f});
    // After the turn the wall spans z from -3 to 3 and is 0.2 thick along x. Unturned it would
    // reach just 0.1 either way in z, and the ray at z = 2 would miss it.
    Orientation3D::Set(wall->gameObject(), Quat::Euler(0, 90, 0));
    Ray3 alongX{{-5, 0, 2}, {1, 0, 0}};
    EXPECT_TRUE(Physics3D::Raycast(alongX));  // meets the wall at z = 2, within its 6 length
    Ray3 alongZ{{0, 0, -5}, {0, 0, 1}};
    // From z = -5 to the wall's end at -3 is 2; an unturned wall would be met at 4.9.
    EXPECT_NEAR(Physics3D::Raycast(alongZ).distance, 2, 1e-3f);
}

TEST_F(Physics3DTest, PerspectiveCameraProjectsAndCastsBothWays) {
    auto* go = GameObject::Create("Cam");
    go->localPosition = {0, 2, -10};
    auto* cam = go->AddComponent<Camera3D>();
    // Tilted on purpose, so that a mapping that ignored the camera's rotation would fail the
    // checks below.
    cam->rotation = Quat::Euler(10, 0, 0);  // looking a little down
    // The centre of the screen looks down the camera's forward axis.
    auto ray = cam->ScreenPointToRay({540, 960});
    // The dot product of two unit vectors is 1 when they point the same way.
    EXPECT_NEAR(Dot(ray.direction, cam->rotation.Forward()), 1, 1e-5f);
    struct Case {
        Vec3 screen;
    };
    // The first two numbers are screen pixels and the third is the depth. The points cover the
    // centre, two opposite corners and an off-centre spot close to the camera, and each must
    // survive the trip to the world and back.
    for (Vec3 s : {Vec3{540, 960, 12}, Vec3{0, 0, 5}, Vec3{1080, 1920, 30}, Vec3{200, 1500, 1}}) {
        Vec3 w = cam->ScreenToWorldPoint(s);
        Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-3f);
        // The point lies on the ray through that screen point.
        auto r = cam->ScreenPointToRay(s.xy());
        // A value of 1 also places the point in front of the ray's origin; a point behind it would
        // give -1.
        EXPECT_NEAR(Dot(Normalized(w - r.origin), r.direction), 1, 1e-4f);
    }
    // Twice as far looks half as big; behind the camera shows nothing.
    Vec3 ahead = cam->ScreenToWorldPoint({540, 960, 10});
    Vec3 farther = cam->ScreenToWorldPoint({540, 960, 20});
    // Projected size goes with 1 / depth, so the size at depth 10 is twice that at depth 20.
    EXPECT_NEAR(cam->ProjectedSize(ahead, 1), 2 * cam->ProjectedSize(farther, 1), 1e-3f);
    // One unit behind the camera the depth is negative, and a plain division would give a size
    // below zero; the result must be exactly 0.
    EXPECT_EQ(cam->ProjectedSize(go->Position() - cam->rotation.Forward(), 1), 0);
    // A 60° view: the top edge of the screen is 30° above the axis.
    auto top = cam->ScreenPointToRay({540, 1920});
    // Half of the 60° view lies on either side of the axis, so the dot product is cos 30°, about
    // 0.866.
    EXPECT_NEAR(Dot(top.direction, cam->rotation.Forward()), std::cos(30 * 3.14159265f / 180), 1e-4f);
}

}  // namespace
