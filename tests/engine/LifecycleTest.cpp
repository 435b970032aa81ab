/*
 * Drives objects and components through frames and checks which callbacks run, in what order, and
 * what lookups find at each stage. Probe appends its one-off callbacks to the shared calls list
 * and counts the per-frame ones. Most tests create objects, change them, call Step to run a frame,
 * then compare. Changes of active state take effect at once, while the callbacks of a Destroy wait
 * for the end of the frame, so where a check stands relative to Step matters.
 */
#include <string>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
// Global, so it outlives each test; SetUp clears it to keep one test's entries out of the next.
std::vector<std::string> calls;

class Probe : public Component {
public:
    explicit Probe(std::string n = "p") : name(std::move(n)) {}
    void Awake() override { calls.push_back(name + ".Awake"); }
    void OnEnable() override { calls.push_back(name + ".OnEnable"); }
    void Start() override { calls.push_back(name + ".Start"); }
    // Counted rather than logged, which keeps the frame callbacks from burying the transitions
    // that the tests read from the end of calls.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { calls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name + ".OnDestroy"); }
    std::string name;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};

// Not derived from Component, so finding a Labelled by this type needs a cast across to its other
// base.
struct ILabel {
    virtual ~ILabel() = default;
    virtual int Id() const = 0;
};
class Labelled : public Component, public ILabel {
public:
    int Id() const override { return 7; }
};

class Manager : public PersistentSingleton<Manager> {};
}  // namespace

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInOrderAndStartPrecedesFirstUpdate) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(p->updates, 0);
    Step();
    // AddComponent ran Awake and OnEnable, but Start waited for the first frame.
    EXPECT_EQ(calls.back(), "a.Start");
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(p->lateUpdates, 1);
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "a.OnDisable");  // at once, not at the end of the frame
    Step();
    EXPECT_EQ(p->updates, 1);
    go->SetActive(true);
    EXPECT_EQ(calls.back(), "a.OnEnable");
    Destroy(go);
    Destroy(go);  // idempotent
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);  // gone from lookups at once
    EXPECT_EQ(calls.back(), "a.OnEnable");          // callbacks wait for the end of the frame
    Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.OnDestroy"), 1);
    // The flush appends OnDisable and then OnDestroy, so OnDisable is second to last. The count of
    // 1 above shows that the second Destroy added nothing.
    EXPECT_EQ(calls[calls.size() - 2], "a.OnDisable");
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    // A whole frame passes and even Awake stays unrun while the object is inactive.
    Step();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionScopeDefersAwakeInCreationOrder) {
    {
        ConstructionScope scope;
        GameObject::Create("A")->AddComponent<Probe>("a");
        auto* b = GameObject::Create("B")->AddComponent<Probe>("b");
        // Disabled before the scope closes, so b still gets Awake but no OnEnable. Awake depends
        // on the object being active, not on the component being enabled.
        b->SetEnabled(false);
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    auto* p = GameObject::Create("A")->AddComponent<Probe>();
    Step();
    int before = p->fixedUpdates;
    StepSeconds(1.0);
    // One second gives 50 fixed steps, or 0.02 s each. The margin of one covers a fraction of a
    // step carried over at either end.
    EXPECT_NEAR(p->fixedUpdates - before, 50, 1);
    Time::SetTimeScale(0);
    before = p->fixedUpdates;
    StepSeconds(1.0);
    EXPECT_EQ(p->fixedUpdates, before);
}

TEST_F(LifecycleTest, WeakHandleEmptiesOnDestroyAndNeverMatchesNewObject) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // Read now, because go points to freed memory after the Step below.
    uint64_t id = go->GetInstanceID();
    Destroy(go);
    EXPECT_FALSE(ref);
    Step();
    auto* other = GameObject::Create("B");
    // The new object may land at the old address, so identity rests on the id and not on the
    // pointer.
    EXPECT_NE(other->GetInstanceID(), id);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, HierarchyLookupsAndSiblingOrder) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* c = GameObject::Create("C", b);
    c->AddComponent<Labelled>();
    EXPECT_EQ(root->GetComponentInChildren<ILabel>()->Id(), 7);
    EXPECT_EQ(c->GetComponentInParent<Labelled>(), c->GetComponent<Labelled>());
    EXPECT_NE(FindObjectOfType<ILabel>(), nullptr);
    EXPECT_EQ(GameObject::Find("C"), c);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // C sits under B and goes inactive with it, though its own flag is untouched. Its Labelled
    // then turns up only in a lookup that asks for inactive objects too.
    b->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_EQ(FindObjectOfType<ILabel>(), nullptr);
    EXPECT_NE(FindObjectOfType<ILabel>(true), nullptr);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(LifecycleTest, WorldPositionComposesParentTransform) {
    auto* parent = GameObject::Create("P");
    parent->localPosition = {10, 0};
    parent->localScale = {2, 2, 1};
    parent->localRotation = 90;
    auto* child = GameObject::Create("C", parent);
    // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and
    // the parent's (10, 0) makes it (10, 2).
    child->localPosition = {1, 0};
    EXPECT_NEAR(child->Position().x, 10, 1e-4);
    EXPECT_NEAR(child->Position().y, 2, 1e-4);
    // Has to undo the parent's transform: world (0, 0) is (-10, 0) from the parent, (0, 10) after
    // turning back, and (0, 5) after halving, which becomes the local position.
    child->SetPosition({0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-4);
    EXPECT_NEAR(child->Position().y, 0, 1e-4);
}

TEST_F(LifecycleTest, PersistentSingletonKeepsFirstAndDestroysLaterCopies) {
    Register("S1", [](Scene&) { GameObject::Create("M1")->AddComponent<Manager>(); });
    Register("S2", [](Scene&) { GameObject::Create("M2")->AddComponent<Manager>(); });
    LoadNow("S1");
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    // A single load takes S1's objects away; the first manager survives because it has moved to
    // the persistent scene, as the last check confirms. The copy made by S2 must then give way.
    LoadNow("S2");
    Step();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(GameObject::Find("M2"), nullptr);
    EXPECT_EQ(first->gameObject()->GetScene(), eng->PersistentScene());
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesObject) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    Destroy(p);
    // Lookups lose the component at once, but its OnDestroy waits for the Step. After that p is
    // freed, while go stays usable.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    Step();
    EXPECT_EQ(calls.back(), "a.OnDestroy");
    EXPECT_TRUE(go->IsAlive());
}
