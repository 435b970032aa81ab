/*
 * Checks ray casts, shape casts and overlap lookups against small scenes whose expected distances
 * can be worked out by hand. A typical test builds its colliders, perhaps moves them or puts them
 * on a layer, and queries straight away without a simulation step. Layer masks, an excluded caster
 * object and a static trigger switch decide which colliders a query may report. Expected values
 * follow from centres and half sizes, so changing a scene means recomputing them.
 */
#include <cmath>

#include "engine/physics/PhysicsLayer.h"
#include "tests/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class QueriesTest : public testsupport::PhysicsTest {
protected:
    static constexpr int WIRE = 9;
};

TEST_F(QueriesTest, RaycastReportsTheNearestHitAndRespectsLayerMasks) {
    BoxCollider2D* near = Box("Near", {3, 0}, {1, 1});
    BoxCollider2D* far = Box("Far", {6, 0}, {1, 1});
    Physics2D::SetLayer(near->gameObject(), WIRE);

    // The direction has length 2, yet the distance comes out in world units: the near box starts
    // at 3 - 0.5 = 2.5, and the fraction is 2.5 / 10 = 0.25. Without normalising the direction
    // both numbers would be off.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, Physics2D::ALL_LAYERS);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-5);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5);
    EXPECT_EQ(hit.gameObject(), near->gameObject());

    // Masked out: the ray passes on to the far box; only the wire layer: the near one.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~Physics2D::LayerBit(WIRE)).collider.Get(), far);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::LayerBit(WIRE)).collider.Get(), near);
    // This ray starts inside the far box, but neither box was put on layer 5, so the mask wins
    // over the inside start.
    EXPECT_FALSE(Physics2D::Raycast({6, 0}, {-1, 0}, 10, Physics2D::LayerBit(5)));
    // Too short, pointing away, or without a direction.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f, Physics2D::ALL_LAYERS));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100, Physics2D::ALL_LAYERS));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100, Physics2D::ALL_LAYERS));

    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::INFINITE_DISTANCE, Physics2D::ALL_LAYERS);
    // A fatal check, because the lines below index two elements.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.Get(), near);
    EXPECT_EQ(all[1].collider.Get(), far);
}

TEST_F(QueriesTest, RayStartingInsideHitsAtZeroAndIgnoreRaycastLayerIsSkippedByDefault) {
    BoxCollider2D* box = Box("Box", {0, 0}, {2, 2});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), box);
    EXPECT_FLOAT_EQ(hit.distance, 0);
    // A ray that starts inside has no entry face, so the normal is the reversed ray direction: up
    // gives (0, -1).
    EXPECT_NEAR(hit.normal.y, -1, 1e-6);

    Physics2D::SetLayer(box->gameObject(), Physics2D::IGNORE_RAYCAST_LAYER);
    // The face at -1 is only 4 units away, so nothing but the default mask can cause this miss.
    // The next call hits the same box once the mask names all layers.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, 10, Physics2D::ALL_LAYERS));
}

TEST_F(QueriesTest, ShockRaysAcrossAWireMadeOfAnEdge) {
    auto* wire = At("Wire", {0, 0})->AddComponent<EdgeCollider2D>();
    // The line peaks at (0, 0.5), which is where both vertical rays below must cross it.
    wire->points = {{-5, 0}, {0, 0.5f}, {5, 0}};
    Physics2D::SetLayer(wire->gameObject(), WIRE);
    LayerMask mask = Physics2D::LayerBit(WIRE);
    // From below going up and from above going down, as the ring's two rays do.
    RaycastHit2D up = Physics2D::Raycast({0, -0.3f}, {0, 1}, 1, mask);
    // Both rays travel 0.8 to the peak, 1.3 - 0.5 from above and 0.5 + 0.3 from below, and so fit
    // in their length of 1.
    RaycastHit2D down = Physics2D::Raycast({0, 1.3f}, {0, -1}, 1, mask);
    ASSERT_TRUE(up);
    ASSERT_TRUE(down);
    EXPECT_NEAR(up.point.y, 0.5f, 1e-4);
    EXPECT_NEAR(down.point.y, 0.5f, 1e-4);
    // From -0.3 a ray of 0.5 ends at 0.2, short of the peak.
    EXPECT_FALSE(Physics2D::Raycast({0, -0.3f}, {0, 1}, 0.5f, mask));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0.5f}, mask));  // an edge encloses nothing
}

TEST_F(QueriesTest, BoxCastExcludesTheCasterAndFindsTheWall) {
    // The ring with its own collider sits right of a wall and looks left and up.
    GameObject* ring = Ball("Ring", {0, 0}, 0.3f, RigidbodyType2D::Kinematic);
    BoxCollider2D* wall = Box("Wall", {-2, 0}, {1, 4});
    BoxCollider2D* ceiling = Box("Ceiling", {0, 3}, {8, 1});
    // Full extents, so every half width in the sums below is 0.3.
    Vec2 size{0.6f, 0.6f};

    RaycastHit2D left = Physics2D::BoxCast({0, 0}, size, 0, {-1, 0}, 5, Physics2D::ALL_LAYERS, ring);
    ASSERT_TRUE(left);
    EXPECT_EQ(left.collider.Get(), wall);
    EXPECT_NEAR(left.distance, 1.2f, 1e-3);  // wall face at -1.5, box half width 0.3
    EXPECT_NEAR(left.normal.x, 1, 1e-3);
    EXPECT_NEAR(left.point.x, -1.5f, 1e-3);
    // The centroid is the centre of the box at the moment of contact, 1.2 to the left of its
    // start, while the point lies on the wall itself.
    EXPECT_NEAR(left.centroid.x, -1.2f, 1e-3);

    RaycastHit2D up = Physics2D::BoxCast({0, 0}, size, 0, {0, 1}, 5, Physics2D::ALL_LAYERS, ring);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider.Get(), ceiling);
    // The ceiling's lower face is at 2.5 and the box reaches up 0.3, which leaves 2.2. The cast of
    // length 2 after it therefore misses.
    EXPECT_NEAR(up.distance, 2.2f, 1e-3);
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, size, 0, {0, 1}, 2, Physics2D::ALL_LAYERS, ring));

    // Without the exclusion the cast starts inside the ring's own collider.
    RaycastHit2D self = Physics2D::BoxCast({0, 0}, size, 0, {-1, 0}, 5, Physics2D::ALL_LAYERS);
    EXPECT_EQ(self.gameObject(), ring);
    EXPECT_FLOAT_EQ(self.distance, 0);

    // A rotated box reaches further: its corner leads.
    RaycastHit2D diamond = Physics2D::BoxCast({0, 0}, size, 45, {-1, 0}, 5, Physics2D::ALL_LAYERS, ring);
    // The angle is in degrees. At 45 the leading corner sits 0.3 * sqrt(2), about 0.424, from the
    // centre, so about 1.076 is left to the wall.
    EXPECT_NEAR(diamond.distance, 1.5f - 0.3f * std::sqrt(2.f), 1e-3);

    // Touching the wall already: a hit at distance 0, so a clamp keeps holding.
    ring->localPosition = {-1.2f, 0, 0};
    RaycastHit2D touching = Physics2D::BoxCast({-1.2f, 0}, size, 0, {-1, 0}, 5, Physics2D::ALL_LAYERS, ring);
    EXPECT_EQ(touching.collider.Get(), wall);
    EXPECT_NEAR(touching.distance, 0, 1e-3);
}

TEST_F(QueriesTest, CastsAgainstCirclesAndChildrenOfTheCaster) {
    GameObject* caster = At("Caster", {0, 0});
    // The shield lies in the path of the cast, at -1, so the target can be found only if excluding
    // the caster also excludes its children.
    GameObject* shield = GameObject::Create("Shield", caster);
    shield->localPosition = {-1, 0, 0};
    shield->AddComponent<CircleCollider2D>()->radius = 0.2f;
    GameObject* target = At("Target", {-4, 0});
    target->AddComponent<CircleCollider2D>()->radius = 1;
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {-1, 0}, 10, Physics2D::ALL_LAYERS, caster);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), target);
    // Centres are 4 apart; taking off the target's radius 1 and the cast radius 0.5 leaves 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit.point.x, -3, 1e-3);
}

TEST_F(QueriesTest, PointAndCircleOverlapsForTaps) {
    GameObject* a = At("A", {0, 0});
    a->AddComponent<CircleCollider2D>()->radius = 1;
    GameObject* b = At("B", {1.5f, 0});
    b->AddComponent<CircleCollider2D>()->radius = 1;
    BoxCollider2D* rotated = Box("Rotated", {10, 0}, {2, 0.2f});
    rotated->gameObject()->localRotation = 90;
    BoxCollider2D* scaled = Box("Scaled", {20, 0}, {1, 1});
    scaled->gameObject()->localScale = {4, 1, 1};
    // The offset is scaled too: 0.5 * 4 moves the centre to x = 22, and the width of 4 covers 20
    // to 24. The height keeps its half of 0.5, so y = 0.6 is outside.
    scaled->offset = {0.5f, 0};

    struct Case {
        Vec2 p;
        std::vector<std::string> names;
    };
    for (const Case& c : std::vector<Case>{
             {{-0.9f, 0}, {"A"}},
             {{0.75f, 0}, {"A", "B"}},
             {{2.4f, 0}, {"B"}},
             {{0, 1.2f}, {}},
             {{10, 0.9f}, {"Rotated"}},  // turned upright
             {{10.5f, 0}, {}},
             {{23.9f, 0}, {"Scaled"}},  // offset and size scale with the object
             {{21.9f, 0}, {"Scaled"}},
             {{21.9f, 0.6f}, {}},
         }) {
        std::vector<std::string> got;
        // The names are compared as a list, so the order of the results counts as well as their
        // content.
        for (auto* col : Physics2D::OverlapPointAll(c.p)) got.push_back(col->gameObject()->Name());
        EXPECT_EQ(got, c.names) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0.75f, 0})->gameObject(), a);  // creation order
    EXPECT_TRUE(a->GetComponent<CircleCollider2D>()->OverlapPoint({0.9f, 0}));
    EXPECT_FALSE(b->GetComponent<CircleCollider2D>()->OverlapPoint({0.4f, 0}));

    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.6f).size(), 1u);  // reaches B only
    // Each centre is about 3.09 from the query centre, sqrt(0.75² + 3²), within the combined radii
    // of 2.2 + 1 = 3.2.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.75f, 3}, 2.2f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({0.75f, 3}, 2.2f, Physics2D::ALL_LAYERS, a)->gameObject(), b);
    EXPECT_EQ(Physics2D::OverlapCircle({5, 5}, 1), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({10, 0}, {3, 0.1f}, 0)->gameObject(), rotated->gameObject());

    // The rectangle's x is its left edge, not its centre.
    Rect bounds = scaled->Bounds();
    EXPECT_NEAR(bounds.x, 20, 1e-4);
    EXPECT_NEAR(bounds.w, 4, 1e-4);
    EXPECT_NEAR(bounds.h, 1, 1e-4);
}

TEST_F(QueriesTest, DestroyedOrDisabledCollidersLeaveQueriesAtOnce) {
    BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
    GameObject* other = At("Other", {0, 5});
    other->AddComponent<CircleCollider2D>();
    // Both queries must succeed first, or the misses after the destruction would prove nothing.
    ASSERT_TRUE(Physics2D::OverlapPoint({0, 0}));
    ASSERT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));

    Destroy(box);  // memory lives to the end of the frame, the query must not see it
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::BoxCast({-5, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.6f).empty());

    // This time the whole object is destroyed, not just a collider, and the lookup is repeated
    // after the memory has been released.
    Destroy(other);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    Step(3);  // freed now
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);

    BoxCollider2D* again = Box("Again", {0, 0}, {1, 1});
    again->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    again->gameObject()->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), again);
    // Switching off the collider alone hides it just as deactivating its object did.
    again->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(QueriesTest, StaticCollidersFollowTheirTransformWithoutAStep) {
    BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
    box->gameObject()->localPosition = {5, 0, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->size = {4, 1};
    // The new half width of 2 around x = 5 reaches to 7, so 6.9 is inside only if the changed size
    // is used at once.
    EXPECT_EQ(Physics2D::OverlapPoint({6.9f, 0}), box);
}

TEST_F(QueriesTest, TriggersCanBeLeftOutOfQueries) {
    Box("Zone", {0, 0}, {1, 1}, true);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    // One switch covers both the point lookup and the ray cast.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}));
}

}  // namespace
