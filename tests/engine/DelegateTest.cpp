/*
 * Checks how delegates, events and connections behave when a target, a handler or the event itself
 * goes away, or when a handler changes the event it runs from. Target and Listener append each
 * value they receive to got, so a test reads from that vector which calls got through. Destroy
 * only marks an object; its memory goes at the end of the frame, so a test may read got after
 * Destroy but not after the next Step.
 */
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Target : public Component {
public:
    void A(int v) { got.push_back(v); }
    // Same signature as A, so a binding to B on the same target differs from one to A by the
    // method alone.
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
    // A lambda has no target and method to compare, so only copies of one delegate are equal. The
    // two lambdas here do the same nothing and still differ.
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
        // Takes second out before its turn, so the first Invoke records "first" alone. The handler
        // added next joins too late for this walk and waits for the following Invoke.
        ev.Remove(second);
        ev.Add([&](int) { order.push_back("added"); });
    };
    ev.Add(first);
    ev.Add(second);
    ev.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    order.clear();
    // Left in place, first would record itself again and add one more handler on the second
    // Invoke.
    ev.Remove(first);
    ev.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"added"}));
    ev.RemoveAll();
    EXPECT_TRUE(ev.Empty());
}

namespace {
// Subscribes in OnEnable through a tracked connection, the way game components do.
class Listener : public Component {
public:
    // Must be set before OnEnable runs, which dereferences it without a check.
    Event<int>* source = nullptr;
    std::vector<int> got;
    void OnEnable() override {
        Track(source->Add([this](int v) { got.push_back(v); }));
    }
};
}  // namespace

TEST_F(DelegateTest, ConnectionRemovesItsOwnHandlerEvenAmongEqualOnes) {
    auto* t = GameObject::Create("t")->AddComponent<Target>();
    Event<int> ev;
    auto first = ev.Add(Delegate<void(int)>::Bind(t, &Target::A));
    // Equal to the delegate above, so comparing handlers could not tell which entry to remove; the
    // connection has to know its own.
    auto second = ev.Add(Delegate<void(int)>::Bind(t, &Target::A));
    second.Disconnect();
    second.Disconnect();  // twice is harmless
    ev.Invoke(1);
    EXPECT_EQ(t->got, (std::vector<int>{1}));
    EXPECT_TRUE(first.Connected());
    EXPECT_FALSE(second.Connected());
}

TEST_F(DelegateTest, ConnectionOutlivingItsEventDisconnectsSafely) {
    Connection c;
    {
        Event<int> ev;
        c = ev.Add([](int) {});
    }
    c.Disconnect();
    ScopedConnection scoped;
    {
        Event<int> ev;
        scoped = ScopedConnection(ev.Add([](int) {}));
        ev.Invoke(0);
    }
    SUCCEED();
}

TEST_F(DelegateTest, TrackedConnectionsGoWhenTheComponentIsDisabledOrDestroyed) {
    Event<int> ev;
    auto* go = GameObject::Create("l");
    Engine::Current().BeginConstruction();  // so the source is set before OnEnable
    auto* l = go->AddComponent<Listener>();
    l->source = &ev;
    Engine::Current().EndConstruction();
    ev.Invoke(1);
    l->SetEnabled(false);
    // Disabling drops the subscription at once, so 2 is missed. Enabling again runs OnEnable,
    // which subscribes afresh, hence {1, 3}.
    EXPECT_EQ(ev.Count(), 0u);
    ev.Invoke(2);
    l->SetEnabled(true);
    ev.Invoke(3);
    EXPECT_EQ(l->got, (std::vector<int>{1, 3}));
    Destroy(go);
    Step();
    EXPECT_EQ(ev.Count(), 0u);
    ev.Invoke(4);  // the listener's memory is gone: nothing may call into it
}

TEST_F(DelegateTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    auto* keep = GameObject::Create("keep")->AddComponent<Target>();
    auto* gone = GameObject::Create("gone")->AddComponent<Target>();
    Event<int> ev;
    ev.Add(Delegate<void(int)>::Bind(gone, &Target::A));
    ev.Add(Delegate<void(int)>::Bind(keep, &Target::A));
    Destroy(gone->gameObject());
    ev.Invoke(1);  // the destroyed one is still in memory until the frame ends, but never called
    EXPECT_TRUE(gone->got.empty());
    EXPECT_EQ(keep->got, (std::vector<int>{1}));
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(DelegateTest, HandlerThatDestroysTheEventsOwnerEndsTheWalkSafely) {
    auto ev = std::make_unique<Event<int>>();
    int after = 0;
    // Destroys the event while its own Invoke is still on the stack, so the walk may not touch the
    // event's members afterwards.
    ev->Add([&](int) { ev.reset(); });
    ev->Add([&](int) { ++after; });  // the walk finishes on the list it started with
    ev->Invoke(1);
    EXPECT_EQ(ev, nullptr);
    EXPECT_EQ(after, 1);
}
