/*
 * Keeps a Box2D world in step with the engine's colliders and rigidbodies, and answers casts and
 * overlap queries from it. A fixed step pushes component state into Box2D, applies requested
 * moves, runs the solver, writes poses back to the objects and only then delivers contact events.
 * Queries start with the same SyncTransforms, so they see objects moved since the last step.
 * Bodies are synced before colliders, because a collider's fixtures hang on its rigidbody's body,
 * or on a static body of its own. User data on bodies and fixtures leads back to the components,
 * so those links must be cut before a component goes.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/ContactPairs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes2D.h"

namespace engine {

using shapes2d::Rotate;
using shapes2d::WorldRotation;

namespace {

// Multiply to turn degrees into radians and divide to go back: 90 * DEG is about 1.5708. The
// engine side holds degrees, Box2D radians.
constexpr float DEG = 3.14159265358979f / 180.f;
// Casts longer than this are cut (an "infinite" ray).
constexpr float MAX_CAST = 1e5f;
// Shapes closer than this count as touching.
constexpr float TOUCH = 1e-5f;
// Farthest place, and largest size, the world accepts: Box2D asserts on non-finite values and
// loses all precision long before this.
constexpr double MAX_COORDINATE = 1e5;

bool Plausible(Vec2 v) { return FiniteWithin(v.x, MAX_COORDINATE) && FiniteWithin(v.y, MAX_COORDINATE); }
bool PlausiblePose(Vec2 pos, float rot) { return Plausible(pos) && FiniteWithin(rot, 1e9); }

// Logs once per refusal; the flag clears when the object is accepted again.
void Refuse(bool& flag, const GameObject* go, const char* what) {
    // Sync runs on each step and each query, so without the flag one bad object would fill the
    // log.
    if (flag) return;
    flag = true;
    Log::Warning(std::string("[Physics2D] ") + what + " of " + (go ? go->Name() : std::string("?")) +
                 " is out of range; kept out of the simulation");
}

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

// The pointer is stored by SyncCollider and is raw, so a collider's fixtures must be destroyed
// before the collider itself.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
// Trigger events need a moving side: a dynamic or kinematic body.
bool Moves(const b2Fixture* f) { return f->GetBody()->GetType() != b2_staticBody; }

// Box2D pads polygons with a skin; queries use the exact outline.
void ExactProxy(b2DistanceProxy& p, const b2Shape* shape, int child) {
    p.Set(shape, child);
    // A circle's radius is its real size and has to stay; for the other shapes it is only the
    // skin.
    if (shape->GetType() != b2Shape::e_circle) p.m_radius = 0;
}

// A proxy of an edge points into its own buffer, so a copy must point into the copy's.
void CopyProxy(b2DistanceProxy& dst, const b2DistanceProxy& src) {
    dst = src;
    if (src.m_vertices == src.m_buffer) dst.m_vertices = dst.m_buffer;
}

// Gap between two placed proxies, 0 when they touch or overlap. With useRadii the proxies' radii
// are taken off the gap; without it the result and its closest points belong to the bare vertices,
// segments and polygons.
float Distance(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b, const b2Transform& xb,
               b2DistanceOutput* out = nullptr, bool useRadii = true) {
    b2DistanceInput in;
    CopyProxy(in.proxyA, a);
    CopyProxy(in.proxyB, b);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = useRadii;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start from scratch; the field must be set, as b2SimplexCache
    // does not initialise itself.
    cache.count = 0;
    b2DistanceOutput o;
    b2Distance(&o, &cache, &in);
    if (out) *out = o;
    return o.distance;
}

// Translational time of impact by conservative advancement: the distance between two convex
// shapes is convex along a straight sweep, so each Newton step lands before the contact.
// Returns the fraction of `translation` at contact, or -1. `normal` points from the target
// towards the caster, `point` lies on the target.
float SweepTime(const b2DistanceProxy& caster, b2Vec2 start, b2Vec2 translation, const b2DistanceProxy& target,
                const b2Transform& xTarget, Vec2& point, Vec2& normal) {
    // The caster only slides: its vertices come in already rotated, so the rotation stays identity
    // and just the position changes with t.
    b2Transform xc;
    xc.q.SetIdentity();
    float t = 0;
    Vec2 lastNormal{};
    for (int iter = 0; iter < 50; ++iter) {
        xc.p = start + t * translation;
        b2DistanceOutput out;
        float d = Distance(caster, xc, target, xTarget, &out);
        if (d < TOUCH) {
            // Touching points come back as a midpoint: put the point on the target's surface.
            Distance(caster, xc, target, xTarget, &out, false);
            // Measured without radii, pointB lies on the target's core, a circle's centre for
            // instance, and the last normal carries it out to the surface. If the shapes touch at
            // the very start, lastNormal is still zero and ShapeCast supplies a normal itself.
            point = V(out.pointB) + lastNormal * target.m_radius;
            normal = lastNormal;
            return t;
        }
        Vec2 n = V(out.pointA - out.pointB) / d;
        // Approach speed along the normal, per unit of t. With a gap of 4 straight down and a
        // translation of (0, -10), n is (0, 1), closing is 10 and t becomes 0.4. Flat faces meet
        // after one such step; round or slanted ones need more.
        float closing = -(n.x * translation.x + n.y * translation.y);
        if (closing <= 1e-9f) return -1;  // moving away: the gap only grows
        t += d / closing;
        // Contact would come after the end of the sweep.
        if (t > 1) return -1;
        lastNormal = n;
    }
    // A sweep that has not settled within 50 rounds counts as a miss.
    return -1;
}

// Starts from an inverted box, so the first point sets both bounds; an empty list would leave it
// inverted. The point (2, 3) with radius 0.5 gives (1.5, 2.5) to (2.5, 3.5).
b2AABB Aabb(const std::vector<b2Vec2>& pts, float radius) {
    b2AABB box;
    box.lowerBound = {1e30f, 1e30f};
    box.upperBound = {-1e30f, -1e30f};
    for (auto p : pts) {
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    return box;
}

// Adapts a lambda to Box2D's query callback. It always answers true, so the query runs to its end,
// and a plain return inside the lambda only skips the current fixture.
template <class F>
class QueryFn : public b2QueryCallback {
public:
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        fn(fixture);
        return true;
    }

private:
    F fn;
};
// Box2D compares enlarged bounding boxes here, so fixtures it reports are only candidates: callers
// must test the real shape themselves.
template <class F>
void QueryBox(const b2World& w, const b2AABB& box, F f) {
    QueryFn<F> q(std::move(f));
    w.QueryAABB(&q, box);
}

// Corners relative to the box's centre, turned by an angle in degrees. A size of (2, 4) has half
// extents (1, 2) and starts at (-1, -2) before turning.
std::vector<Vec2> BoxCorners(Vec2 size, float angle) {
    Vec2 h = size * 0.5f;
    std::vector<Vec2> out = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (auto& p : out) p = Rotate(p, angle);
    return out;
}

// Holds one world at a time; PhysicsWorld2D::Get replaces it when another engine is current.
std::unique_ptr<PhysicsWorld2D> g_world;
uint64_t g_worldEngine = 0;  // id of the engine the world belongs to

}  // namespace

// Owns the b2World and acts as its contact filter. Installing it replaces Box2D's default test of
// category and mask bits, so the layer matrix alone decides which pairs may meet. It reads
// boundLayer, the layer the fixtures were built with, and a fixture without a collider meets
// everything.
struct PhysicsWorld2D::Impl : public b2ContactFilter {
    explicit Impl(PhysicsWorld2D* o) : owner(o), world(b2Vec2(0, -9.81f)) { world.SetContactFilter(this); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return !ca || !cb || owner->LayersCollide(ca->boundLayer, cb->boundLayer);
    }
    PhysicsWorld2D* owner;
    b2World world;
};

// ---------------------------------------------------------------- lifetime

PhysicsWorld2D* PhysicsWorld2D::Get() {
    // The world is made on first demand and kept while the same engine runs. Callers must be ready
    // for null, when no engine exists or it is shutting down.
    if (!Engine::Exists()) return nullptr;
    Engine& e = Engine::Current();
    // A dying engine gets no new world; queries made from OnDestroy then find nothing.
    if (e.IsShuttingDown()) return nullptr;
    if (g_world && g_worldEngine == e.Id()) return g_world.get();
    g_world.reset(new PhysicsWorld2D(e));
    g_worldEngine = e.Id();
    const uint64_t id = e.Id();
    // The world has to go while its engine still exists, because the destructor removes a hook
    // from it. The id is captured by value and compared, so a world that belongs to another engine
    // by then is left alone.
    e.ShuttingDown().Add([id] {
        if (g_world && g_worldEngine == id) g_world.reset();
    });
    return g_world.get();
}

PhysicsWorld2D::PhysicsWorld2D(Engine& e) : engine(&e), impl(std::make_unique<Impl>(this)) {
    hookId = e.AddHook(FramePhase::FixedStep, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The hook's lambda holds this world's pointer, so it goes first.
    engine->RemoveHook(hookId);
    // Components can outlive the world. Clearing their pointers keeps them from reaching Box2D
    // objects that are about to be freed, and a null boundBody makes a later world build the
    // fixtures again.
    for (Collider2D* c : colliders) {
        c->world = nullptr;
        c->fixtures.clear();
        c->ownBody = c->boundBody = nullptr;
    }
    for (Rigidbody2D* rb : bodies) {
        rb->world = nullptr;
        rb->body = nullptr;
    }
    impl.reset();  // frees every body and fixture
}

// ---------------------------------------------------------------- settings

Vec2 PhysicsWorld2D::Gravity() const { return V(impl->world.GetGravity()); }
void PhysicsWorld2D::SetGravity(Vec2 g) {
    impl->world.SetGravity(B(g));
    // Sleeping bodies are not simulated, so without waking them they would hang on under the old
    // gravity.
    for (b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// Keeps the matrix symmetric, so either order of a pair gives the same answer: ignoring 3 and 5
// sets bit 5 in row 3 and bit 3 in row 5. Layers outside 0..31 are passed over silently.
void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        ignoreMatrix[a] |= 1u << b;
        ignoreMatrix[b] |= 1u << a;
    } else {
        ignoreMatrix[a] &= ~(1u << b);
        ignoreMatrix[b] &= ~(1u << a);
    }
    // Box2D filters a pair only when it starts to overlap: ask again for every fixture.
    for (b2Body* body = impl->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}
// Out-of-range layers are never ignored, so LayersCollide answers true for them.
bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignoreMatrix[a] >> b) & 1u;
}
bool PhysicsWorld2D::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::Register(Collider2D* c) {
    // Only records the collider. Its fixtures are built by the next SyncTransforms.
    c->world = this;
    colliders.push_back(c);
}
void PhysicsWorld2D::Unregister(Collider2D* c) {
    // Fixtures carry a raw pointer to the collider, and Unbind needs its body pointers intact, so
    // this comes before anything else.
    Unbind(c);
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    c->world = nullptr;
}
void PhysicsWorld2D::Register(Rigidbody2D* rb) {
    rb->world = this;
    bodies.push_back(rb);
}
void PhysicsWorld2D::Unregister(Rigidbody2D* rb) {
    // Goes first because it also cuts off the colliders bound to this body, which would otherwise
    // keep pointers to freed fixtures.
    DestroyBody(rb);
    bodies.erase(std::remove(bodies.begin(), bodies.end(), rb), bodies.end());
    rb->world = nullptr;
}

// Decides both whether the Box2D body is enabled and whether its colliders take part at all.
static bool BodyLive(const Rigidbody2D* rb) { return rb->IsActiveAndEnabled() && rb->Simulated(); }

void PhysicsWorld2D::EnsureBody(Rigidbody2D* rb) {
    // Colliders first, so impulses and masses see the body's real shape.
    SyncTransforms();
    // Sync makes bodies for live rigidbodies only. One that is switched off gets its body here,
    // created disabled; where a body exists already the call returns at once. After a refused pose
    // rb->body is still null, so callers must check it.
    CreateBody(rb);
}

// Builds the Box2D body from the stored settings and the object's world pose. It does nothing if a
// body exists or the component is no longer alive.
void PhysicsWorld2D::CreateBody(Rigidbody2D* rb) {
    GameObject* go = rb->gameObject();
    if (rb->body || !go || !rb->IsAlive()) return;
    const auto& s = rb->settings;
    b2BodyDef d;
    d.type = s.type == RigidbodyType2D::Kinematic ? b2_kinematicBody
             : s.type == RigidbodyType2D::Static  ? b2_staticBody
                                                  : b2_dynamicBody;
    Vec2 pos = go->Position().xy();
    float rot = WorldRotation(go);
    if (!PlausiblePose(pos, rot) || !Plausible(s.velocity)) return Refuse(rb->refusedPose, go, "The position or velocity");
    rb->refusedPose = false;
    d.position = B(pos);
    d.angle = rot * DEG;
    d.linearVelocity = B(s.velocity);
    d.angularVelocity = s.angularVelocity * DEG;
    d.linearDamping = s.drag;
    d.angularDamping = s.angularDrag;
    d.fixedRotation = s.freezeRotation;
    d.gravityScale = s.gravityScale;
    d.enabled = BodyLive(rb);
    // CollectAndDeliver reads this to find a body's velocity. Static bodies made for lone
    // colliders leave it at zero, which is how the two are told apart.
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body = impl->world.CreateBody(&d);
    // Records the pose just used, so the next SyncBody does not take it for a move by hand.
    rb->lastPosition = pos;
    rb->lastRotation = rot;
}

void PhysicsWorld2D::DestroyBody(Rigidbody2D* rb) {
    if (!rb->body) return;
    // Box2D frees a body's fixtures along with it. Each bound collider must drop its pointers
    // first, or a later DestroyFixtures would free them a second time; the next sync binds it anew
    // if it still qualifies.
    for (Collider2D* c : colliders)
        if (c->boundBody == rb->body) {
            c->fixtures.clear();  // they go with the body
            c->boundBody = nullptr;
            c->signature.clear();
        }
    impl->world.DestroyBody(rb->body);
    rb->body = nullptr;
}

// Leaves ownBody and the signature alone. The null boundBody is enough to make SyncCollider
// rebuild, since it never equals the target body.
void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    if (c->boundBody)
        for (b2Fixture* f : c->fixtures) c->boundBody->DestroyFixture(f);
    c->fixtures.clear();
    c->boundBody = nullptr;
}

void PhysicsWorld2D::Unbind(Collider2D* c) {
    // Fixtures go before the own body, as they are destroyed through boundBody, which may be that
    // same body.
    DestroyFixtures(c);
    c->signature.clear();
    if (c->ownBody) {
        impl->world.DestroyBody(c->ownBody);
        c->ownBody = nullptr;
    }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld2D::SyncTransforms() {
    // SyncCollider looks at rb->body and unbinds the collider if there is none, so the bodies must
    // be ready first.
    for (Rigidbody2D* rb : bodies) SyncBody(rb);
    for (Collider2D* c : colliders) SyncCollider(c);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D* rb) {
    GameObject* go = rb->gameObject();
    if (!go) return;
    if (!rb->IsAlive()) {
        DestroyBody(rb);
        return;
    }
    bool live = BodyLive(rb);
    if (!rb->body) {
        if (!live) return;
        CreateBody(rb);
        if (!rb->body) return;
    }
    b2Body* b = rb->body;
    // Switching off disables the body but does not destroy it. The last pose stays untouched
    // meanwhile, so a move made in that time is noticed when the body comes back.
    if (b->IsEnabled() != live) b->SetEnabled(live);
    if (!live) return;
    Vec2 pos = go->Position().xy();
    float rot = WorldRotation(go);
    // The last pose is what WriteBack read from the object, so exact comparison works: a
    // difference means something else moved it. Only the pose is set; the velocity stays as it
    // was.
    if (pos != rb->lastPosition || rot != rb->lastRotation) {  // moved by hand: teleport
        // The last pose is not updated on refusal, so the body stays where it was and the new pose
        // is tried again at each sync.
        if (!PlausiblePose(pos, rot)) return Refuse(rb->refusedPose, go, "The position");
        rb->refusedPose = false;
        b->SetTransform(B(pos), rot * DEG);
        b->SetAwake(true);
        rb->lastPosition = pos;
        rb->lastRotation = rot;
    }
}

// Brings one collider up to date: picks its body, turns its shapes into that body's frame, and
// rebuilds the fixtures only if something differs from the last build. A collider that cannot take
// part is unbound, and later syncs try it again.
void PhysicsWorld2D::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    if (!go || !c->IsActiveAndEnabled()) {
        Unbind(c);
        return;
    }
    Rigidbody2D* rb = c->AttachedRigidbody();
    if (rb && (!BodyLive(rb) || !rb->body)) {  // a body out of the simulation takes its colliders along
        Unbind(c);
        return;
    }
    Vec2 pos = go->Position().xy();
    float rot = WorldRotation(go);
    if (!PlausiblePose(pos, rot)) {
        Unbind(c);
        return Refuse(c->refusedShape, go, "The collider's position");
    }
    Vec2 relPos{};
    float relRot = 0;
    b2Body* target;
    if (rb) {
        // The collider has come under a rigidbody, so its private static body is no longer wanted.
        if (c->ownBody) Unbind(c);
        target = rb->body;
        if (GameObject* rgo = rb->gameObject(); rgo != go) {
            float rr = WorldRotation(rgo);
            // Turning the offset back by the body's rotation puts it in the body's frame. With the
            // body at (1, 0) turned 90 degrees and the collider at (1, 2), the offset (0, 2)
            // becomes (2, 0). On the body's own object both values stay zero.
            relPos = Rotate(pos - rgo->Position().xy(), -rr);
            relRot = rot - rr;
        }
    } else {
        if (!c->ownBody) {
            // The rigidbody is gone from above this collider, but its fixtures may still sit on
            // that body.
            if (c->boundBody) DestroyFixtures(c);
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = B(pos);
            d.angle = rot * DEG;
            c->ownBody = impl->world.CreateBody(&d);
        } else if (pos != c->ownPosition || rot != c->ownRotation) {
            // The shapes are stored relative to this body, so moving it carries them along without
            // a rebuild.
            c->ownBody->SetTransform(B(pos), rot * DEG);
        }
        c->ownPosition = pos;
        c->ownRotation = rot;
        target = c->ownBody;
    }

    // Shapes in the body's frame.
    Vec3 s3 = go->LossyScale();
    // A circle cannot become an ellipse, so the larger axis wins: scale (2, -3) gives 3.
    float radiusScale = std::max(std::fabs(s3.x), std::fabs(s3.y));
    // Scale, then turn, then shift. Point (1, 0) with scale (2, 1), relRot 90 and relPos (5, 0)
    // goes to (2, 0), (0, 2) and finally (5, 2).
    auto place = [&](Vec2 p) { return relPos + Rotate({p.x * s3.x, p.y * s3.y}, relRot); };
    std::vector<Collider2D::Shape> shapes;
    c->LocalShapes(shapes);
    int layer = c->Layer();
    // Flat list of the values the fixtures are built from, compared with the last build below. A
    // new fixture property has to be added here too, or changing it would have no effect. The
    // layer belongs in it because boundLayer is refreshed only on a rebuild.
    std::vector<float> sig = {c->isTrigger ? 1.f : 0.f, c->friction, c->bounciness, c->density, float(layer)};
    bool plausible = true;
    for (auto& sh : shapes) {
        sh.center = place(sh.center);
        sh.radius *= radiusScale;
        for (auto& p : sh.points) p = place(p);
        plausible = plausible && Plausible(sh.center) && FiniteWithin(sh.radius, MAX_COORDINATE);
        for (auto p : sh.points) plausible = plausible && Plausible(p);
        // Kind, loop flag and point count go in with the numbers, so shapes of different make-up
        // do not compare equal.
        sig.insert(sig.end(), {float(sh.kind), sh.center.x, sh.center.y, sh.radius, sh.loop ? 1.f : 0.f,
                               float(sh.points.size())});
        for (auto p : sh.points) sig.insert(sig.end(), {p.x, p.y});
    }
    if (!plausible) {
        Unbind(c);
        return Refuse(c->refusedShape, go, "The collider's size");
    }
    c->refusedShape = false;
    // The usual way out. Keeping the fixtures also keeps Box2D's contacts, which a rebuild would
    // throw away.
    if (target == c->boundBody && sig == c->signature) return;

    DestroyFixtures(c);
    c->boundBody = target;
    c->signature = std::move(sig);
    c->boundLayer = layer;

    b2FixtureDef fd;
    fd.friction = c->friction;
    fd.restitution = c->bounciness;
    fd.density = c->density;
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // CreateFixture clones the shape, so the callers' local shape objects may end right after
    // this.
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        c->fixtures.push_back(target->CreateFixture(&fd));
    };
    auto addPolygon = [&](const std::vector<Vec2>& pts) {
        std::vector<b2Vec2> v;
        for (auto p : pts) v.push_back(B(p));
        b2PolygonShape ps;
        ps.Set(v.data(), int32(v.size()));
        add(ps);
    };
    // Box2D's own length tolerance. Its polygon setup asserts on degenerate outlines, so shapes of
    // about this size or less are left out beforehand.
    const float slop = b2_linearSlop;
    bool skipped = false;
    for (auto& sh : shapes) {
        switch (sh.kind) {
            case Collider2D::Shape::Kind::Circle:
                if (sh.radius > slop * 0.5f) {
                    b2CircleShape cs;
                    cs.m_p = B(sh.center);
                    cs.m_radius = sh.radius;
                    add(cs);
                } else skipped = true;
                break;
            case Collider2D::Shape::Kind::Polygon: {
                auto pts = shapes2d::Weld(sh.points, slop, true);
                if (pts.size() < 3 || std::fabs(shapes2d::SignedArea2(pts)) < slop * slop) {
                    skipped = true;
                    break;
                }
                // Box2D polygons are convex and limited in vertices, so anything else is cut into
                // triangles, each a fixture of its own.
                if (pts.size() <= size_t(b2_maxPolygonVertices) && shapes2d::IsConvex(pts)) {
                    addPolygon(pts);
                    break;
                }
                for (auto& tri : shapes2d::Triangulate(pts)) {
                    std::vector<Vec2> t(tri.begin(), tri.end());
                    // Slivers and triangles with a very short side are dropped one by one; the
                    // rest of the polygon still collides.
                    bool ok = std::fabs(shapes2d::SignedArea2(t)) >= slop * slop;
                    for (int i = 0; i < 3 && ok; ++i) ok = Vec2::Distance(t[i], t[(i + 1) % 3]) >= slop;
                    if (ok) addPolygon(t);
                }
                break;
            }
            case Collider2D::Shape::Kind::Chain: {
                // Box2D chains are one-sided; our edges collide from both sides, so each
                // segment is a two-sided edge of its own.
                auto pts = shapes2d::Weld(sh.points, slop, sh.loop);
                // Five points give 5 segments when looped and 4 when open. A loop of two points
                // gives 1, as the way back would repeat the same edge, and an empty list gives 0
                // without wrapping below zero.
                size_t segments = sh.loop && pts.size() >= 3 ? pts.size() : pts.size() - (pts.empty() ? 0 : 1);
                if (segments == 0) skipped = true;
                for (size_t i = 0; i < segments; ++i) {
                    b2EdgeShape edge;
                    edge.SetTwoSided(B(pts[i]), B(pts[(i + 1) % pts.size()]));
                    add(edge);
                }
                break;
            }
        }
    }
    // The signature is stored by now, so an unchanged shape returns early next time and warns only
    // once per rebuild.
    if (skipped) Log::Warning("[Physics2D] Degenerate collider shape skipped on " + go->Name());
}

// ---------------------------------------------------------------- step

void PhysicsWorld2D::Step(float dt) {
    // ApplyMoves divides by dt, so zero must not get through.
    if (dt <= 0) return;
    SyncTransforms();
    ApplyMoves(dt);
    // Taken after ApplyMoves, so a kinematic body counts with the speed of its move, and before
    // the solver changes anything. Contact events report these velocities.
    for (Rigidbody2D* rb : bodies)
        if (rb->body) rb->stepStartVelocity = V(rb->body->GetLinearVelocity());
    impl->world.Step(dt, velocityIterations, positionIterations);
    ++stepCount;
    // Runs before the events, so handlers see objects at their new places.
    WriteBack();
    CollectAndDeliver();
}

// Carries out the position and rotation requests. A request lasts for one step: it is cleared even
// when the body is missing, disabled or the target is refused.
void PhysicsWorld2D::ApplyMoves(float dt) {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body;
        if (!b || !b->IsEnabled() || (!rb->movePosition && !rb->moveRotation)) {
            rb->movePosition.reset();
            rb->moveRotation.reset();
            continue;
        }
        // A request may hold just a position or just a rotation; the other half keeps the body's
        // present value.
        Vec2 target = rb->movePosition.value_or(V(b->GetPosition()));
        float angle = rb->moveRotation ? *rb->moveRotation * DEG : b->GetAngle();
        if (!PlausiblePose(target, angle)) {
            Refuse(rb->refusedPose, rb->gameObject(), "The move target");
            rb->movePosition.reset();
            rb->moveRotation.reset();
            continue;
        }
        // A kinematic body gets the speed that covers the gap in exactly this step, so it pushes
        // what it meets and does not jump through it: 0.5 units at dt 0.02 makes 25 units per
        // second. WriteBack puts the saved velocity back.
        if (b->GetType() == b2_kinematicBody) {
            rb->savedVelocity = V(b->GetLinearVelocity());
            rb->savedAngularVelocity = b->GetAngularVelocity();
            b->SetLinearVelocity(B((target - V(b->GetPosition())) / dt));
            b->SetAngularVelocity((angle - b->GetAngle()) / dt);
        } else {
            b->SetTransform(B(target), angle);
            b->SetAwake(true);
        }
        // Tells WriteBack to copy the pose even if the body is static or asleep.
        rb->movedThisStep = true;
        rb->movePosition.reset();
        rb->moveRotation.reset();
    }
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body;
        GameObject* go = rb->gameObject();
        if (!b || !go || !b->IsEnabled() || !rb->IsAlive()) continue;
        bool moved = rb->movedThisStep;
        rb->movedThisStep = false;
        // Static and sleeping bodies are passed over, which leaves their objects untouched, unless
        // a move was applied in this step.
        if (!moved && (b->GetType() == b2_staticBody || !b->IsAwake())) continue;
        Vec2 p = V(b->GetPosition());
        go->SetPosition({p.x, p.y, go->Position().z});
        // The body's angle is a world angle, so the parent's rotation comes off: 90 degrees under
        // a parent at 30 is stored as 60.
        go->localRotation = b->GetAngle() / DEG - WorldRotation(go->Parent());
        // Read back from the object and not copied from the body: going through the parent's
        // transform can round the numbers, and SyncBody would take the difference for a move by
        // hand.
        rb->lastPosition = go->Position().xy();
        rb->lastRotation = WorldRotation(go);
        // Without this the body would go on at the speed that was meant for a single step.
        if (moved && b->GetType() == b2_kinematicBody) {
            b->SetLinearVelocity(B(rb->savedVelocity));
            b->SetAngularVelocity(rb->savedAngularVelocity);
        }
    }
}

namespace {

bool Usable(const Collider2D* c) { return c && c->IsActiveAndEnabled(); }

// Compares the outlines without Box2D's skin, child by child, so a trigger fires on contact and
// not slightly before it. Bare touching counts as overlap.
bool FixturesOverlap(b2Fixture* a, b2Fixture* b) {
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    for (int i = 0; i < a->GetShape()->GetChildCount(); ++i)
        for (int j = 0; j < b->GetShape()->GetChildCount(); ++j) {
            b2DistanceProxy pa, pb;
            ExactProxy(pa, a->GetShape(), i);
            ExactProxy(pb, b->GetShape(), j);
            if (Distance(pa, xa, pb, xb) < TOUCH) return true;
        }
    return false;
}

// Data of a collider pair, held in a fixed order, the lower instance id first. DeliverCollision
// turns it round for the side it speaks to.
struct ContactInfo {
    Vec2 point{}, normal{};  // normal from the pair's first collider to its second
    Vec2 velocityA{}, velocityB{};
    int count = 0;
};

using Phase = ContactPhase;

// Gathers handlers from the collider's object and, if different, from its rigidbody's object. They
// are collected as Refs before any is called, because a handler may add or destroy components
// while the list is in use.
template <class H>
std::vector<Ref<Component>> HandlersFor(Collider2D* self) {
    std::vector<Ref<Component>> out;
    std::vector<GameObject*> objects = {self->gameObject()};
    if (Rigidbody2D* rb = self->AttachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        objects.push_back(rb->gameObject());
    for (GameObject* go : objects)
        for (Component* comp : go->AllComponents())
            if (dynamic_cast<H*>(comp)) out.emplace_back(comp);
    return out;
}

void DeliverTrigger(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Phase phase) {
    if (!self || !other) return;
    for (auto& ref : HandlersFor<ITriggerHandler2D>(self.Get())) {
        Component* comp = ref.Get();
        if (!self || !other) return;  // a handler destroyed one side
        // Checked for each handler in turn, since an earlier one may have destroyed or disabled
        // this component.
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<ITriggerHandler2D*>(comp);
        if (phase == Phase::Enter) h->OnTriggerEnter2D(other.Get());
        else if (phase == Phase::Stay) h->OnTriggerStay2D(other.Get());
        else h->OnTriggerExit2D(other.Get());
    }
}

void DeliverCollision(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Phase phase, const ContactInfo& info,
                      bool selfIsFirst) {
    if (!self || !other) return;
    for (auto& ref : HandlersFor<ICollisionHandler2D>(self.Get())) {
        Component* comp = ref.Get();
        if (!self || !other) return;
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        Collision2D c;
        c.self = self.Get();
        c.other = other.Get();
        c.otherRigidbody = c.other->AttachedRigidbody();
        c.gameObject = c.other->gameObject();
        // On exit nothing touches any more, so point, normal, velocity and count stay zero.
        if (phase != Phase::Exit) {
            c.point = info.point;
            // The stored normal runs from first to second, while a handler expects it to run from
            // the other collider to itself, so it flips for the first. The velocity is other minus
            // self: a first collider falling at (0, -5) onto a resting one gets (0, 5).
            c.normal = selfIsFirst ? info.normal * -1.f : info.normal;
            c.relativeVelocity = selfIsFirst ? info.velocityB - info.velocityA : info.velocityA - info.velocityB;
            c.contactCount = info.count;
        }
        auto* h = dynamic_cast<ICollisionHandler2D*>(comp);
        if (phase == Phase::Enter) h->OnCollisionEnter2D(c);
        else if (phase == Phase::Stay) h->OnCollisionStay2D(c);
        else h->OnCollisionExit2D(c);
    }
}

}  // namespace

// Builds the set of pairs touching now, solid contacts from Box2D and triggers from its own
// overlap test, then compares it with the set of the previous step to get the events.
void PhysicsWorld2D::CollectAndDeliver() {
    std::map<ContactKey, Pair> now;
    std::map<ContactKey, ContactInfo> infos;

    for (b2Contact* ct = impl->world.GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        b2Fixture* fa = ct->GetFixtureA();
        b2Fixture* fb = ct->GetFixtureB();
        // Pairs with a sensor are handled by the trigger pass below.
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!Usable(ca) || !Usable(cb) || ca == cb) continue;
        auto key = ContactKeyOf(ca, cb);
        // Box2D may report a pair either way round; ordering by instance id keeps first and second
        // the same from step to step.
        bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        if (!now.count(key)) now[key] = aFirst ? Pair{ca, cb, false} : Pair{cb, ca, false};
        ContactInfo& info = infos[key];
        // Colliders made of several fixtures can have several contacts at once. The first one with
        // points supplies the data, the others only confirm the pair.
        if (info.count > 0) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        info.count = ct->GetManifold()->pointCount;
        info.point = V(wm.points[0]);
        Vec2 n = V(wm.normal);  // from A to B
        // Velocities from before the solver stopped the bodies.
        auto velocity = [](b2Fixture* fx) {
            auto* rb = reinterpret_cast<Rigidbody2D*>(fx->GetBody()->GetUserData().pointer);
            return rb ? rb->stepStartVelocity : Vec2{};
        };
        Vec2 va = velocity(fa), vb = velocity(fb);
        // The manifold normal follows Box2D's order, so it flips along with the pair.
        info.normal = aFirst ? n : n * -1.f;
        info.velocityA = aFirst ? va : vb;
        info.velocityB = aFirst ? vb : va;
    }

    // Triggers: exact overlap of a trigger with anything when either side has a rigidbody
    // (whatever its kind, so a dragged kinematic ring still crosses a static finish line).
    for (Collider2D* c : colliders) {
        if (!c->isTrigger || c->fixtures.empty() || !Usable(c)) continue;
        for (b2Fixture* f : c->fixtures) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                QueryBox(impl->world, f->GetAABB(child), [&](b2Fixture* o) {
                    Collider2D* co = ColliderOf(o);
                    if (co == c || !Usable(co) || o->GetBody() == f->GetBody()) return;
                    // One side must be non-static. A kinematic body against a static one passes, a
                    // pair for which Box2D itself makes no contact.
                    if (!Moves(f) && !Moves(o)) return;
                    if (!LayersCollide(c->boundLayer, co->boundLayer)) return;
                    auto key = ContactKeyOf(c, co);
                    // The pair may already be known through another fixture, or from the other
                    // side if both are triggers, so the cheap lookup comes before the exact test.
                    if (now.count(key) || !FixturesOverlap(f, o)) return;
                    now[key] = c->GetInstanceID() < co->GetInstanceID() ? Pair{c, co, true} : Pair{co, c, true};
                });
            }
        }
    }

    // The touching member carries the pairs from step to step, which is what lets a pair count as
    // new, continuing or ended.
    auto events = DiffContacts(touching, std::move(now), infos, true);

    // Handlers may destroy anything, so each call re-checks both sides through their Refs.
    DeliverContacts(events, DeliverTrigger, DeliverCollision);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld2D::Accept(const Collider2D* c, const QueryFilter2D& f) const {
    if (!Usable(c)) return false;
    if (c->isTrigger && !queriesHitTriggers) return false;
    // A layer outside 0..31 has no bit, so such a collider is not found even with ALL_LAYERS.
    if (!(f.layerMask & Physics2D::LayerBit(c->boundLayer))) return false;
    return !(f.ignore && c->gameObject()->IsDescendantOf(f.ignore));
}

namespace {

// Sorts by distance and keeps the first hit of each collider: A at 3, B at 1 and A at 2 become B
// at 1 and A at 2. Equal distances go by instance id, so the order does not depend on how Box2D
// reports fixtures.
void KeepNearest(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    std::set<const Collider2D*> seen;
    std::vector<RaycastHit2D> out;
    for (auto& h : hits)
        if (seen.insert(h.collider.Get()).second) out.push_back(h);
    hits = std::move(out);
}

void ByCreation(std::vector<Collider2D*>& out) {
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // unique removes only neighbours, so it relies on the sort. Duplicates come from colliders
    // with several fixtures.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Normalises a cast; false when the direction is zero or the distance negative or NaN.
bool CastSetup(Vec2 direction, float distance, Vec2& dir, float& length) {
    float len = direction.Length();
    // The tests are written as negations so that NaN, for which every comparison is false, is
    // refused too. Direction (0, 5) with infinite distance passes and gives (0, 1) and length
    // 100000.
    if (!(len > 1e-9f) || !(distance >= 0)) return false;
    dir = direction / len;
    length = std::min(distance, MAX_CAST);
    return true;
}

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     const QueryFilter2D& f) {
    Vec2 dir;
    float len;
    if (!CastSetup(direction, distance, dir, len)) return {};
    SyncTransforms();
    std::vector<RaycastHit2D> hits;
    struct Ray : b2RayCastCallback {
        float ReportFixture(b2Fixture* fx, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(fx);
            if (self->Accept(c, *filter)) {
                RaycastHit2D h;
                h.collider = c;
                h.point = h.centroid = V(point);
                h.normal = V(normal);
                h.fraction = fraction;
                h.distance = fraction * length;
                hits->push_back(h);
            }
            return 1;  // keep going: filtered fixtures must not clip the ray
        }
        PhysicsWorld2D* self;
        const QueryFilter2D* filter;
        std::vector<RaycastHit2D>* hits;
        float length;
    } ray;
    ray.self = this;
    ray.filter = &f;
    ray.hits = &hits;
    ray.length = len;
    // Box2D asserts on a ray of zero length; with distance 0 only the test at the origin is left.
    if (len > 0) impl->world.RayCast(&ray, B(origin), B(origin + dir * len));
    // Box2D's ray does not report a shape it starts inside, so those are found by a point test.
    // Distance and fraction stay 0, which puts them first in the list, and the normal faces back
    // along the ray.
    if (queriesStartInColliders) {
        b2AABB box = Aabb({B(origin)}, TOUCH);
        QueryBox(impl->world, box, [&](b2Fixture* fx) {
            Collider2D* c = ColliderOf(fx);
            if (!fx->TestPoint(B(origin)) || !Accept(c, f)) return;
            RaycastHit2D h;
            h.collider = c;
            h.point = h.centroid = origin;
            h.normal = dir * -1.f;
            hits.push_back(h);
        });
    }
    KeepNearest(hits);
    return hits;
}

// Sweeps a convex shape without turning it. The vertices are relative to the centre and already
// rotated; candidates come from the bounds of the whole path and SweepTime finds the exact
// contact.
std::vector<RaycastHit2D> PhysicsWorld2D::ShapeCast(const std::vector<Vec2>& vertices, float radius, Vec2 center,
                                                    Vec2 direction, float distance, const QueryFilter2D& f) {
    Vec2 dir;
    float len;
    if (!CastSetup(direction, distance, dir, len)) return {};
    SyncTransforms();
    std::vector<b2Vec2> verts;
    for (auto v : vertices) verts.push_back(B(v));
    b2DistanceProxy caster;
    // The proxy keeps a pointer to these vertices, so verts must stay alive and unchanged until
    // the query is done.
    caster.Set(verts.data(), int32(verts.size()), radius);
    b2Vec2 start = B(center), translation = B(dir * len);
    // The shape at its start and at its end is enough: the box round both encloses everything
    // between them.
    std::vector<b2Vec2> swept;
    for (auto v : verts) {
        swept.push_back(start + v);
        swept.push_back(start + translation + v);
    }
    std::vector<RaycastHit2D> hits;
    std::set<b2Fixture*> seen;
    QueryBox(impl->world, Aabb(swept, radius), [&](b2Fixture* fx) {
        if (!seen.insert(fx).second) return;
        Collider2D* c = ColliderOf(fx);
        if (!Accept(c, f)) return;
        const b2Transform& xf = fx->GetBody()->GetTransform();
        for (int child = 0; child < fx->GetShape()->GetChildCount(); ++child) {
            Vec2 point, normal;
            b2DistanceProxy target;
            ExactProxy(target, fx->GetShape(), child);
            float t = SweepTime(caster, start, translation, target, xf, point, normal);
            if (t < 0) continue;
            // Touching from the start. Such hits follow the same setting as rays and have no
            // contact normal, so they get the reverse of the cast direction.
            if (t == 0) {
                if (!queriesStartInColliders) continue;
                normal = dir * -1.f;
            }
            RaycastHit2D h;
            h.collider = c;
            h.point = point;
            h.normal = normal;
            h.fraction = t;
            h.distance = t * len;
            h.centroid = center + dir * h.distance;
            hits.push_back(h);
        }
    });
    KeepNearest(hits);
    return hits;
}

std::vector<RaycastHit2D> PhysicsWorld2D::BoxCastAll(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                                     float distance, const QueryFilter2D& f) {
    return ShapeCast(BoxCorners(size, angle), 0, center, direction, distance, f);
}

std::vector<RaycastHit2D> PhysicsWorld2D::CircleCastAll(Vec2 center, float radius, Vec2 direction, float distance,
                                                        const QueryFilter2D& f) {
    // A circle is a single vertex with a radius. A negative radius becomes 0, which sweeps a
    // point.
    return ShapeCast({{0, 0}}, std::max(radius, 0.f), center, direction, distance, f);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapShape(const std::vector<Vec2>& vertices, float radius, Vec2 center,
                                                      const QueryFilter2D& f) {
    SyncTransforms();
    std::vector<b2Vec2> verts;
    // The vertices are moved to world space here, so the probe needs only an identity transform.
    for (auto v : vertices) verts.push_back(B(center + v));
    b2DistanceProxy probe;
    probe.Set(verts.data(), int32(verts.size()), radius);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out;
    QueryBox(impl->world, Aabb(verts, radius), [&](b2Fixture* fx) {
        Collider2D* c = ColliderOf(fx);
        if (!Accept(c, f)) return;
        const b2Transform& xf = fx->GetBody()->GetTransform();
        for (int child = 0; child < fx->GetShape()->GetChildCount(); ++child) {
            b2DistanceProxy target;
            ExactProxy(target, fx->GetShape(), child);
            if (Distance(probe, identity, target, xf) < TOUCH) {
                out.push_back(c);
                // One touching child is enough for this fixture; repeats from the collider's other
                // fixtures are removed by ByCreation.
                return;
            }
        }
    });
    ByCreation(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vec2 center, float radius, const QueryFilter2D& f) {
    return OverlapShape({{0, 0}}, std::max(radius, 0.f), center, f);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, const QueryFilter2D& f) {
    // The box is the four corners with radius 0, so its outline has no rounding.
    return OverlapShape(BoxCorners(size, angle), 0, center, f);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 point, const QueryFilter2D& f) {
    SyncTransforms();
    std::vector<Collider2D*> out;
    // The tiny box only gathers candidates and TestPoint decides. Box2D's edges have no inside, so
    // colliders made of edges are never found by a point.
    QueryBox(impl->world, Aabb({B(point)}, TOUCH), [&](b2Fixture* fx) {
        Collider2D* c = ColliderOf(fx);
        if (fx->TestPoint(B(point)) && Accept(c, f)) out.push_back(c);
    });
    ByCreation(out);
    return out;
}

// Tests one given collider, whatever its layer or trigger state. The sync comes first because it
// may build or drop the very fixtures that are tested here.
bool PhysicsWorld2D::ColliderOverlapsPoint(const Collider2D* c, Vec2 p) {
    SyncTransforms();
    if (!Usable(c)) return false;
    for (b2Fixture* fx : c->fixtures)
        if (fx->TestPoint(B(p))) return true;
    return false;
}

}  // namespace engine
