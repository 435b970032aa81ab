#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
std::vector<std::string> order;

class Plain : public Component {};
class Updates : public Component {
public:
    void Update() override { order.push_back(gameObject()->Name()); }
    void Start() override { order.push_back("start " + gameObject()->Name()); }
};
class Lates : public Component {
public:
    void LateUpdate() override {}
};
class Fixes : public Component {
public:
    void FixedUpdate() override {}
};
class Hidden : public Component {
private:
    void Update() override {}  // private overrides still count
};
class Inherits : public Updates {};

struct Listed {
    size_t update, late, fixed;
};

}  // namespace

class PhaseListTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        order.clear();
    }
    Listed Sizes() const {
        return {eng->PhaseListSize(PHASE_UPDATE), eng->PhaseListSize(PHASE_LATE_UPDATE), eng->PhaseListSize(PHASE_FIXED_UPDATE)};
    }
};

// A component is on a frame list only for the callbacks its type overrides, and only while
// it is enabled on an active object.
TEST_F(PhaseListTest, ListsHoldOnlyEnabledComponentsWithThatWork) {
    struct Case {
        const char* name;
        Listed expected;
        std::function<Component*()> add;
    };
    const Case cases[] = {
        {"no per-frame work", {0, 0, 0}, [] { return GameObject::Create("g")->AddComponent<Plain>(); }},
        {"update", {1, 0, 0}, [] { return GameObject::Create("g")->AddComponent<Updates>(); }},
        {"late update", {0, 1, 0}, [] { return GameObject::Create("g")->AddComponent<Lates>(); }},
        {"fixed update", {0, 0, 1}, [] { return GameObject::Create("g")->AddComponent<Fixes>(); }},
        {"private override", {1, 0, 0}, [] { return GameObject::Create("g")->AddComponent<Hidden>(); }},
        {"inherited override", {1, 0, 0}, [] { return GameObject::Create("g")->AddComponent<Inherits>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Component* comp = c.add();
        Step();
        auto on = Sizes();
        EXPECT_EQ(on.update, c.expected.update);
        EXPECT_EQ(on.late, c.expected.late);
        EXPECT_EQ(on.fixed, c.expected.fixed);
        comp->SetEnabled(false);
        auto off = Sizes();
        EXPECT_EQ(off.update + off.late + off.fixed, 0u);
        comp->SetEnabled(true);
        comp->gameObject()->SetActive(false);
        off = Sizes();
        EXPECT_EQ(off.update + off.late + off.fixed, 0u);
        comp->gameObject()->SetActive(true);
        EXPECT_EQ(Sizes().update, c.expected.update);
        Destroy(comp->gameObject());
        Step();
        off = Sizes();
        EXPECT_EQ(off.update + off.late + off.fixed, 0u);
    }
}

// Start and Update follow the tree depth first, whatever order the objects were made in.
TEST_F(PhaseListTest, CallsFollowTreeOrder) {
    auto* keep = GameObject::Create("keep");  // persistent objects come after the scenes
    keep->AddComponent<Updates>();
    DontDestroyOnLoad(keep);
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->AddComponent<Updates>();
    GameObject::Create("a1", a)->AddComponent<Updates>();  // made after b, runs before it
    a->AddComponent<Updates>();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"start a", "start a1", "start b", "start keep", "a", "a1", "b", "keep"}));
    order.clear();
    b->SetAsFirstSibling();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "a1", "keep"}));
    order.clear();
    a->FindChild("a1")->SetParent(b);
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a1", "a", "keep"}));
}

// A component disabled by another's Update in the same frame is skipped; one enabled there
// waits for the next frame's pass, and one destroyed there stays in memory until the end.
TEST_F(PhaseListTest, ChangesDuringAWalk) {
    class Switcher : public Component {
    public:
        std::function<void()> act;
        void Update() override {
            if (act) std::exchange(act, nullptr)();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Switcher>();
    auto* x = GameObject::Create("x")->AddComponent<Updates>();
    auto* y = GameObject::Create("y")->AddComponent<Updates>();
    Step();
    order.clear();
    s->act = [&] {
        x->SetEnabled(false);
        Destroy(y->gameObject());
        GameObject::Create("z")->AddComponent<Updates>();
    };
    Step();
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"start z", "z"}));
}
