#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Target : public Component {
public:
    void A(int v) { got.push_back(v); }
    void B(int v) { got.push_back(-v); }
    std::vector<int> got;
};
}  // namespace

class DelegateTest : public testsupport::EngineTest {};

TEST_F(DelegateTest, BoundEqualityIsTargetAndMethod) {
    auto* t1 = GameObject::Create("1")->AddComponent<Target>();
    auto* t2 = GameObject::Create("2")->AddComponent<Target>();
    using D = Delegate<void(int)>;
    EXPECT_EQ(D::Bind(t1, &Target::A), D::Bind(t1, &Target::A));
    EXPECT_FALSE(D::Bind(t1, &Target::A) == D::Bind(t1, &Target::B));
    EXPECT_FALSE(D::Bind(t1, &Target::A) == D::Bind(t2, &Target::A));
    D lambda = [](int) {};
    D copy = lambda;
    D other = [](int) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == other);
}

TEST_F(DelegateTest, CallIntoDestroyedTargetIsSkipped) {
    auto* t = GameObject::Create("1")->AddComponent<Target>();
    auto d = Delegate<void(int)>::Bind(t, &Target::A);
    d(1);
    EXPECT_EQ(t->got.size(), 1u);
    Destroy(t->gameObject());
    d(2);  // object is still in memory until the end of the frame, but dead
    EXPECT_EQ(t->got.size(), 1u);
}

TEST_F(DelegateTest, EventIsSafeWhenHandlersChangeItDuringInvoke) {
    Event<int> ev;
    std::vector<std::string> order;
    Delegate<void(int)> second = [&](int) { order.push_back("second"); };
    Delegate<void(int)> first = [&](int) {
        order.push_back("first");
        ev.Remove(second);
        ev.Add([&](int) { order.push_back("added"); });
    };
    ev.Add(first);
    ev.Add(second);
    ev.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    order.clear();
    ev.Remove(first);
    ev.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"added"}));
    ev.RemoveAll();
    EXPECT_TRUE(ev.Empty());
}
