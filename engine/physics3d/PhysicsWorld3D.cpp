/*
 * Mirrors the engine's colliders and rigid bodies into Bullet and carries the results back.
 * Components register raw pointers; a sync then builds, rebuilds, moves or drops each collider's
 * Bullet object, judging by a stored signature. A step syncs first, hands over pending forces,
 * advances Bullet, writes dynamic poses to the game objects and last delivers contact events, so
 * handlers see the new positions. Ray queries sync too before they test. The Bullet object's user
 * pointer leads to its collider, and a body points at the collider that shapes it while its Bullet
 * body exists.
 */
#include "engine/physics3d/PhysicsWorld3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Orientation3D.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace engine {

namespace {

// Rays longer than this are cut.
constexpr float MAX_RAY = 1e5f;
// Farthest place and largest size the world takes; Bullet loses all precision long before.
constexpr double MAX_COORDINATE = 1e5;
// A trigger's contact points deeper than this count as inside.
constexpr float TOUCH = 1e-3f;

btVector3 B(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion B(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat Q(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

bool Plausible(Vec3 v) {
    return FiniteWithin(v.x, MAX_COORDINATE) && FiniteWithin(v.y, MAX_COORDINATE) && FiniteWithin(v.z, MAX_COORDINATE);
}
// Asks for a squared length above 1e-6, that is a length above 0.001, because a near-zero
// quaternion cannot be normalised into a rotation.
bool Plausible(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-6f;
}

Collider3D* ColliderOf(const btCollisionObject* o) { return o ? static_cast<Collider3D*>(o->getUserPointer()) : nullptr; }
bool Usable(const Collider3D* c) { return c && c->IsAlive() && c->IsActiveAndEnabled(); }

// Orders the two ids, so 7 and 3 give (3, 7) whichever way round Bullet reports the pair.
// CollectAndDeliver needs this to match a pair with the one from the step before.
std::pair<uint64_t, uint64_t> PairKey(const Collider3D* a, const Collider3D* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// The collider that shapes a body: the first live, enabled collider of the body's object.
Collider3D* ShapingCollider(const Rigidbody3D* rb) {
    if (!rb || !rb->gameObject()) return nullptr;
    for (Collider3D* c : rb->gameObject()->GetComponents<Collider3D>())
        if (Usable(c)) return c;
    return nullptr;
}

std::unique_ptr<PhysicsWorld3D> g_world;
// Id of the engine that g_world was built for; when it differs from the current one, Get builds a
// fresh world.
uint64_t g_worldEngine = 0;

// Skips other layers and, when asked, triggers.
struct RayHits : btCollisionWorld::AllHitsRayResultCallback {
    RayHits(const btVector3& from, const btVector3& to, LayerMask m, bool t)
        : AllHitsRayResultCallback(from, to), mask(m), triggers(t) {}
    // Takes the place of Bullet's group and mask test, so the collider's live state decides. The
    // range check stands before the shift because shifting by a negative or too large count is
    // undefined. Layer 3 passes when the mask contains the value 8.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!Usable(c)) return false;
        if (c->isTrigger && !triggers) return false;
        int layer = c->Layer();
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
    }
    LayerMask mask;
    bool triggers;
};

}  // namespace

GameObject* RaycastHit3D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

struct PhysicsWorld3D::Impl {
    // Declaration order matters: the world holds pointers to the other four members, so it has to
    // be built last and destroyed first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Impl() { world.setGravity({0, -9.81f, 0}); }
};

// ---------------------------------------------------------------- lifetime

PhysicsWorld3D* PhysicsWorld3D::Get() {
    // Null without an engine or during its shutdown; callers such as the Rigidbody3D constructor
    // test for that and stay unregistered.
    if (!Engine::Exists()) return nullptr;
    Engine& e = Engine::Current();
    if (e.IsShuttingDown()) return nullptr;
    if (g_world && g_worldEngine == e.Id()) return g_world.get();
    g_world.reset(new PhysicsWorld3D(e));
    g_worldEngine = e.Id();
    const uint64_t id = e.Id();
    // The handler holds the id, not a pointer, and compares it, so one engine's shutdown cannot
    // drop a world that already belongs to another.
    e.ShuttingDown().Add([id] {
        if (g_world && g_worldEngine == id) g_world.reset();
    });
    return g_world.get();
}

PhysicsWorld3D::PhysicsWorld3D(Engine& e) : engine(&e), impl(std::make_unique<Impl>()) {
    hookId = e.AddHook(FramePhase::FixedStep, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsWorld3D::~PhysicsWorld3D() {
    engine->RemoveHook(hookId);
    // Components can outlive the world. With their back pointers cleared, ~Rigidbody3D for one
    // does not call Unregister on a destroyed world.
    for (Collider3D* c : colliders) {
        Unbind(c);
        c->world = nullptr;
    }
    for (Rigidbody3D* rb : bodies) {
        rb->world = nullptr;
        rb->collider = nullptr;
    }
}

Vec3 PhysicsWorld3D::Gravity() const { return V(impl->world.getGravity()); }
void PhysicsWorld3D::SetGravity(Vec3 g) {
    impl->world.setGravity(B(g));
    // Bodies take the world's gravity when added; tell those already there.
    for (Collider3D* c : colliders)
        if (auto* body = btRigidBody::upcast(c->object); body && c->boundBody && c->boundBody->useGravity)
            body->setGravity(B(g));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld3D::Register(Collider3D* c) {
    c->world = this;
    colliders.push_back(c);
}
void PhysicsWorld3D::Unregister(Collider3D* c) {
    Unbind(c);
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    c->world = nullptr;
}
void PhysicsWorld3D::Register(Rigidbody3D* rb) {
    rb->world = this;
    bodies.push_back(rb);
}
void PhysicsWorld3D::Unregister(Rigidbody3D* rb) {
    for (Collider3D* c : colliders)
        if (c->boundBody == rb) Unbind(c);
    bodies.erase(std::remove(bodies.begin(), bodies.end(), rb), bodies.end());
    rb->world = nullptr;
    rb->collider = nullptr;
}

// Takes the collider out of Bullet and cuts its link to the body. On a collider without an object
// it does no harm, as the deletes then see null pointers. SyncCollider uses it both to drop a
// collider and to make room for a rebuild.
void PhysicsWorld3D::Unbind(Collider3D* c) {
    if (c->object) {
        if (auto* body = btRigidBody::upcast(c->object)) {
            if (c->boundBody) {  // the body keeps its motion for when it is rebuilt
                c->boundBody->velocity = V(body->getLinearVelocity());
                c->boundBody->angularVelocity = V(body->getAngularVelocity());
                c->boundBody->collider = nullptr;
            }
            impl->world.removeRigidBody(body);
        } else {
            impl->world.removeCollisionObject(c->object);
        }
        // The object must have left the world before it is deleted, and it goes before the shapes
        // it points to.
        delete c->object;
        c->object = nullptr;
    }
    delete c->shape;
    // A compound shape does not own its children, so the inner shape needs its own delete; it is
    // null when the shape is used directly.
    delete c->childShape;
    c->shape = c->childShape = nullptr;
    c->boundBody = nullptr;
    // Zeros cannot match a real signature, whose first entry is 1 or 2.
    std::fill(std::begin(c->signature), std::end(c->signature), 0.f);
}

// ---------------------------------------------------------------- sync

void PhysicsWorld3D::SyncTransforms() {
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(colliders[i]);
}

// Brings one collider's Bullet object in line with its game object. It ends with no object when
// the collider is unusable or out of range, with a rebuild when signature or body differ, and
// otherwise with an update in place.
void PhysicsWorld3D::SyncCollider(Collider3D* c) {
    GameObject* go = c->gameObject();
    if (!go || !Usable(c)) return Unbind(c);
    Rigidbody3D* rb = c->AttachedRigidbody();
    // One collider shapes a body. Others attached to it, and those whose body is disabled, count
    // as having no body and become plain collision objects that follow their own game object.
    if (rb && (!rb->IsAlive() || !rb->IsActiveAndEnabled() || ShapingCollider(rb) != c)) rb = nullptr;
    if (rb && rb->gameObject() && !rb->gameObject()->GetComponent<Orientation3D>())
        Orientation3D::Set(rb->gameObject(), Orientation3D::Of(rb->gameObject()));

    const Vec3 pos = go->Position();
    const Quat rot = Orientation3D::Of(go);
    const Vec3 s = go->LossyScale();
    const Vec3 size = c->ShapeSize();
    const bool sphere = c->ShapeKind() == Collider3D::Kind::Sphere;
    // A sphere cannot be stretched, so its radius takes the largest axis: 0.5 under scale (1, 2,
    // -3) becomes 1.5. Sizes drop the sign of the scale, while the centre offset below keeps it
    // and mirrors with the object.
    const float radiusScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vec3 scaled = sphere ? Vec3{size.x * radiusScale, 0, 0}
                               : Vec3{std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)};
    const Vec3 centre{c->center.x * s.x, c->center.y * s.y, c->center.z * s.z};
    if (!Plausible(pos) || !Plausible(rot) || !Plausible(scaled) || !Plausible(centre)) {
        // Implausible values stop here, before Bullet sees them. The refused flag limits the
        // warning to one until the values are back in range, since a sync runs in every step.
        Unbind(c);
        if (!c->refused)
            Log::Warning("[Physics3D] The place or size of " + go->Name() + " is out of range; kept out of the simulation");
        c->refused = true;
        return;
    }
    c->refused = false;
    const float mode = !rb ? 0.f : rb->IsKinematic() ? 2.f : 1.f;
    // Lists what forces a rebuild: shape kind, scaled size, offset, trigger flag, layer, body mode
    // and mass. Friction, bounciness, drag and gravity are left out because they are changed on
    // the live object further down.
    const float sig[12] = {sphere ? 1.f : 2.f, scaled.x, scaled.y, scaled.z, centre.x, centre.y, centre.z,
                           c->isTrigger ? 1.f : 0.f, float(c->Layer()), mode, rb ? rb->mass : 0.f, 1.f};
    const bool same = c->object && std::equal(std::begin(sig), std::end(sig), std::begin(c->signature)) &&
                      c->boundBody == rb;

    if (!same) {
        Unbind(c);
        // The floor of 1e-4 keeps a zero size from making a degenerate shape. Box sizes are full
        // edges and Bullet wants half extents, so an edge of 2 under scale 3 gives 6 and is passed
        // as 3.
        if (sphere) c->childShape = new btSphereShape(std::max(scaled.x, 1e-4f));
        else c->childShape = new btBoxShape(B(Vec3{std::max(scaled.x, 1e-4f), std::max(scaled.y, 1e-4f),
                                                   std::max(scaled.z, 1e-4f)} * 0.5f));
        // Without an offset the shape is used directly. Otherwise a compound shifts it, which
        // leaves the body's origin, and so its centre of mass, at the game object's position.
        if (centre == Vec3{}) {
            c->shape = c->childShape;
            c->childShape = nullptr;
        } else {
            auto* compound = new btCompoundShape();
            btTransform local;
            local.setIdentity();
            local.setOrigin(B(centre));
            compound->addChildShape(local, c->childShape);
            c->shape = compound;
        }
        btTransform xf(B(rot), B(pos));
        // The mask of -1 passed with this group lets all layers touch each other; layers filter
        // ray queries, not contacts.
        const int group = 1 << std::clamp(c->Layer(), 0, 31);
        if (rb) {
            const bool kinematic = rb->IsKinematic();
            // Bullet takes mass 0 for a body that forces do not move, so a dynamic mass is raised
            // to at least 1e-4.
            const float mass = kinematic ? 0.f : std::max(rb->mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            if (!kinematic) c->shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, c->shape, inertia);
            info.m_startWorldTransform = xf;
            info.m_friction = c->friction;
            info.m_restitution = c->bounciness;
            auto* body = new btRigidBody(info);
            // Keeps the body from falling asleep, so a velocity or force set by game code acts
            // without an explicit wake.
            body->setActivationState(DISABLE_DEACTIVATION);
            if (kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (c->isTrigger)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            body->setUserPointer(c);
            if (!rb->useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            impl->world.addRigidBody(body, group, -1);
            if (!rb->useGravity) body->setGravity({0, 0, 0});
            // Gives back the motion that Unbind saved, so a change of mass or size in mid-flight
            // does not stop the body.
            if (!kinematic) {
                body->setLinearVelocity(B(rb->velocity));
                body->setAngularVelocity(B(rb->angularVelocity));
            }
            c->object = body;
            rb->collider = c;
        } else {
            auto* obj = new btCollisionObject();
            obj->setCollisionShape(c->shape);
            obj->setWorldTransform(xf);
            obj->setFriction(c->friction);
            obj->setRestitution(c->bounciness);
            if (c->isTrigger) obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            obj->setUserPointer(c);
            impl->world.addCollisionObject(obj, group, -1);
            c->object = obj;
        }
        c->boundBody = rb;
        std::copy(std::begin(sig), std::end(sig), std::begin(c->signature));
        c->lastPosition = pos;
        c->lastRotation = rot;
        return;
    }

    auto* body = btRigidBody::upcast(c->object);
    if (body && rb) {
        body->setDamping(rb->drag, rb->angularDrag);
        const bool gravityOff = body->getFlags() & BT_DISABLE_WORLD_GRAVITY;
        // One flag means off and the other on, so equal values are the mismatch: both true says
        // that gravity has just been turned on. The body's own gravity has to change along with
        // the flag, which by itself would leave the old acceleration in place.
        if (gravityOff == rb->useGravity) {
            body->setFlags(rb->useGravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                          : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(rb->useGravity ? impl->world.getGravity() : btVector3(0, 0, 0));
        }
    }
    c->object->setFriction(c->friction);
    c->object->setRestitution(c->bounciness);
    if (pos != c->lastPosition || rot != c->lastRotation) {  // moved by hand: teleport
        btTransform xf(B(rot), B(pos));
        c->object->setWorldTransform(xf);
        if (body) body->setInterpolationWorldTransform(xf);
        if (!body) impl->world.updateSingleAabb(c->object);
        c->lastPosition = pos;
        c->lastRotation = rot;
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld3D::Step(float dt) {
    if (dt <= 0) return;
    SyncTransforms();
    for (Rigidbody3D* rb : bodies) {
        auto* body = rb->collider ? btRigidBody::upcast(rb->collider->object) : nullptr;
        if (!body) continue;
        // Saved before forces and the solver change it, so a collision event can report the speed
        // on arrival, not the one after the bounce.
        rb->stepStartVelocity = V(body->getLinearVelocity());
        if (rb->IsKinematic()) continue;
        body->applyCentralForce(B(rb->pendingForce));
        body->applyTorque(B(rb->pendingTorque));
        // Clearing the sums makes a force last one step. A rigid body without a Bullet body does
        // not get this far and keeps its sums until a step finds one.
        rb->pendingForce = rb->pendingTorque = {};
    }
    // One step of exactly dt; Bullet clears forces and torques after it.
    impl->world.stepSimulation(dt, 0, dt);
    ++stepCount;
    WriteBack();
    CollectAndDeliver();
}

void PhysicsWorld3D::WriteBack() {
    for (Rigidbody3D* rb : bodies) {
        Collider3D* c = rb->collider;
        auto* body = c ? btRigidBody::upcast(c->object) : nullptr;
        GameObject* go = rb->gameObject();
        if (!body || !go || rb->IsKinematic() || !rb->IsAlive()) continue;
        const btTransform& xf = body->getWorldTransform();
        const Vec3 p = V(xf.getOrigin());
        const Quat q = Q(xf.getRotation());
        go->SetPosition(p);
        Orientation3D::Set(go, q);
        // Reads the values back instead of storing p and q, as the object might return slightly
        // different ones. Without an exact match the next sync would take the simulation's own
        // move for one made by hand and teleport the body.
        c->lastPosition = go->Position();
        c->lastRotation = Orientation3D::Of(go);
    }
}

namespace {

enum class Phase { Enter, Exit };

struct ContactInfo {
    Vec3 point{}, normal{};  // normal from the pair's second collider to its first
    Vec3 velocityA{}, velocityB{};
};

template <class H>
std::vector<Ref<Component>> HandlersFor(Collider3D* self) {
    // Collects Refs up front, since a handler may add or destroy components while the list is
    // walked.
    std::vector<Ref<Component>> out;
    for (Component* comp : self->gameObject()->AllComponents())
        if (dynamic_cast<H*>(comp)) out.emplace_back(comp);
    return out;
}

void DeliverTrigger(const Ref<Collider3D>& self, const Ref<Collider3D>& other, Phase phase) {
    if (!self || !other) return;
    for (auto& ref : HandlersFor<ITriggerHandler3D>(self.Get())) {
        if (!self || !other) return;  // a handler destroyed one side
        Component* comp = ref.Get();
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<ITriggerHandler3D*>(comp);
        if (phase == Phase::Enter) h->OnTriggerEnter(other.Get());
        else h->OnTriggerExit(other.Get());
    }
}

void DeliverCollision(const Ref<Collider3D>& self, const Ref<Collider3D>& other, Phase phase, const ContactInfo& info,
                      bool selfIsFirst) {
    if (!self || !other) return;
    for (auto& ref : HandlersFor<ICollisionHandler3D>(self.Get())) {
        if (!self || !other) return;
        Component* comp = ref.Get();
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        Collision3D c;
        c.self = self.Get();
        c.other = other.Get();
        c.gameObject = other->gameObject();
        if (phase == Phase::Enter) {
            // Both vectors below are seen from self: the normal points from the other collider to
            // self, and the velocity is the other's minus self's. If self rests and the other
            // falls at (0, -5, 0), self reads (0, -5, 0) and the other side reads (0, 5, 0).
            c.point = info.point;
            c.normal = selfIsFirst ? info.normal : info.normal * -1.f;
            c.relativeVelocity = selfIsFirst ? info.velocityB - info.velocityA : info.velocityA - info.velocityB;
        }
        auto* h = dynamic_cast<ICollisionHandler3D*>(comp);
        if (phase == Phase::Enter) h->OnCollisionEnter(c);
        else h->OnCollisionExit(c);
    }
}

}  // namespace

void PhysicsWorld3D::CollectAndDeliver() {
    std::map<std::pair<uint64_t, uint64_t>, Pair> now;
    std::map<std::pair<uint64_t, uint64_t>, ContactInfo> infos;
    auto velocityOf = [](Collider3D* c) { return c->boundBody ? c->boundBody->stepStartVelocity : Vec3{}; };

    const int n = impl->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
        Collider3D* ca = ColliderOf(m->getBody0());
        Collider3D* cb = ColliderOf(m->getBody1());
        if (!Usable(ca) || !Usable(cb) || ca == cb) continue;
        const bool trigger = ca->isTrigger || cb->isTrigger;
        // Bullet keeps points a little before the touch, and its solver already acts on them:
        // a collision counts from the first point, so it reports the speed it came in at. A
        // trigger needs a real overlap.
        const btManifoldPoint* touchingPoint = nullptr;
        for (int k = 0; k < m->getNumContacts() && !touchingPoint; ++k)
            if (!trigger || m->getContactPoint(k).getDistance() <= TOUCH) touchingPoint = &m->getContactPoint(k);
        if (!touchingPoint) continue;
        auto key = PairKey(ca, cb);
        if (now.count(key)) continue;
        // Putting the lower id first fixes what the normal and the two velocities refer to,
        // whatever order Bullet has the bodies in.
        const bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        Collider3D* first = aFirst ? ca : cb;
        Collider3D* second = aFirst ? cb : ca;
        now[key] = Pair{first, second, trigger};
        ContactInfo info;
        info.point = V(touchingPoint->getPositionWorldOnB());
        const Vec3 nb = V(touchingPoint->m_normalWorldOnB);  // from body1 towards body0
        info.normal = aFirst ? nb : nb * -1.f;                 // from the second towards the first
        info.velocityA = velocityOf(first);
        info.velocityB = velocityOf(second);
        infos[key] = info;
    }

    struct Event {
        Pair pair;
        Phase phase;
        ContactInfo info;
    };
    std::vector<Event> events;
    // A pair found in one map alone has changed state: in now it has entered, in touching it has
    // left. The pairs of a disabled collider drop out of now, so they end with an exit.
    for (auto& [key, p] : now)
        if (!touching.count(key)) events.push_back({p, Phase::Enter, infos[key]});
    for (auto& [key, p] : touching)
        if (!now.count(key)) events.push_back({p, Phase::Exit, {}});
    touching = std::move(now);

    // Handlers may destroy anything, so each call re-checks both sides through their Refs.
    for (auto& ev : events) {
        if (ev.pair.trigger) {
            DeliverTrigger(ev.pair.a, ev.pair.b, ev.phase);
            DeliverTrigger(ev.pair.b, ev.pair.a, ev.phase);
        } else {
            DeliverCollision(ev.pair.a, ev.pair.b, ev.phase, ev.info, true);
            DeliverCollision(ev.pair.b, ev.pair.a, ev.phase, ev.info, false);
        }
    }
}

// ---------------------------------------------------------------- queries

std::vector<RaycastHit3D> PhysicsWorld3D::RaycastAll(const Ray3& ray, float distance, LayerMask layerMask) {
    SyncTransforms();
    std::vector<RaycastHit3D> hits;
    const Vec3 dir = Normalized(ray.direction);
    // The negated comparison refuses a NaN distance along with zero and negative ones.
    if (dir == Vec3{} || !Plausible(ray.origin) || !(distance > 0)) return hits;
    const float len = std::min(distance, MAX_RAY);
    const btVector3 from = B(ray.origin), to = B(ray.origin + dir * len);
    RayHits cb(from, to, layerMask, queriesHitTriggers);
    impl->world.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        Collider3D* c = ColliderOf(cb.m_collisionObjects[i]);
        if (!Usable(c)) continue;
        RaycastHit3D h;
        h.collider = c;
        h.point = V(cb.m_hitPointWorld[i]);
        h.normal = V(cb.m_hitNormalWorld[i]);
        // Bullet reports a fraction of the ray, so 0.25 on a length of 40 is a distance of 10.
        h.distance = float(cb.m_hitFractions[i]) * len;
        // Keeps one entry per collider, the nearest, when Bullet reports several hits on it.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit3D& o) { return o.collider.Get() == c; });
        if (same == hits.end()) hits.push_back(h);
        else if (h.distance < same->distance) *same = h;
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit3D& a, const RaycastHit3D& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
