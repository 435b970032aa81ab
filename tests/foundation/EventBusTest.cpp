#include <atomic>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "foundation/eventbus/EventBus.h"
#include "tests/support/EngineFixture.h"

using namespace GameEventBus;

namespace {
struct Ping : Events::EventBase {
    int v = 0;
};
struct Pong : Events::EventBase {};

class Sub : public engine::Component {
public:
    void OnPing(const Ping& p) {
        seen.push_back(tag + std::to_string(p.v));
        if (hook) hook();
    }
    void OnPong(const Pong&) { seen.push_back(tag + "pong"); }
    EventBus::Handler<Ping> H() { return EventBus::Handler<Ping>::Bind(this, &Sub::OnPing); }
    std::string tag;
    std::vector<std::string>& seen = shared;
    std::function<void()> hook;
    static inline std::vector<std::string> shared;
};
}  // namespace

class EventBusTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sub::shared.clear();
    }
    Sub* Make(const std::string& t) {
        auto* s = engine::GameObject::Create(t)->AddComponent<Sub>();
        s->tag = t;
        return s;
    }
    EventBus bus;
};

TEST_F(EventBusTest, SubscribersRunInOrderAndOnlyForTheirType) {
    auto* a = Make("a");
    auto* b = Make("b");
    EXPECT_EQ(bus.Subscribe<Ping>(a->H()), BusStatus::Ok);
    EXPECT_EQ(bus.Subscribe<Ping>(b->H()), BusStatus::Ok);
    EXPECT_EQ(bus.Subscribe<Pong>(EventBus::Handler<Pong>::Bind(a, &Sub::OnPong)), BusStatus::Ok);
    Ping p;
    p.v = 1;
    EXPECT_EQ(bus.Publish(p), BusStatus::Ok);
    EXPECT_EQ(Sub::shared, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(EventBusTest, StatusesForNullDuplicateAndUnknown) {
    auto* a = Make("a");
    EXPECT_EQ(bus.Subscribe<Ping>(EventBus::Handler<Ping>()), BusStatus::NullHandler);
    EXPECT_EQ(bus.Publish<Ping>(static_cast<const Ping*>(nullptr)), BusStatus::NullEvent);
    EXPECT_TRUE(log.Contains("eventItem"));
    EXPECT_EQ(bus.Unsubscribe<Ping>(a->H()), BusStatus::UnknownHandler);
    EXPECT_EQ(bus.Subscribe<Ping>(a->H()), BusStatus::Ok);
    EXPECT_EQ(bus.Subscribe<Ping>(a->H()), BusStatus::DuplicateHandler);
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
    EXPECT_EQ(bus.Unsubscribe<Ping>(a->H()), BusStatus::Ok);
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
    // The identity was recorded for good: subscribing it again is refused.
    EXPECT_EQ(bus.Subscribe<Ping>(a->H()), BusStatus::DuplicateHandler);
    EXPECT_EQ(bus.Publish(Pong{}), BusStatus::Ok);  // no subscribers: nothing happens
}

// Two components built one after the other in the same storage share an address, so an
// identity made from the address would refuse the second.
TEST_F(EventBusTest, NewComponentAtADeadAddressIsANewIdentity) {
    alignas(Sub) unsigned char storage[sizeof(Sub)];
    auto* a = new (storage) Sub;
    EXPECT_EQ(bus.Subscribe<Ping>(a->H()), BusStatus::Ok);
    a->~Sub();
    auto* b = new (storage) Sub;
    ASSERT_EQ(static_cast<void*>(a), static_cast<void*>(b));
    EXPECT_EQ(bus.Subscribe<Ping>(b->H()), BusStatus::Ok);
    EXPECT_FALSE(log.HasErrors());
    b->tag = "b";
    bus.Publish(Ping{});
    EXPECT_EQ(Sub::shared, (std::vector<std::string>{"b0"}));  // the dead one is skipped
    b->~Sub();
}

TEST_F(EventBusTest, ChangeDuringPublishStopsTheWalkWithError) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    bus.Subscribe<Ping>(a->H());
    bus.Subscribe<Ping>(b->H());
    a->hook = [&] { bus.Subscribe<Ping>(c->H()); };
    EXPECT_EQ(bus.Publish(Ping{}), BusStatus::ListChanged);
    EXPECT_EQ(Sub::shared, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(log.HasErrors());
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 3u);  // the list itself was updated
}

TEST_F(EventBusTest, ConnectionEndsItsOwnSubscription) {
    auto* a = Make("a");
    auto* b = Make("b");
    engine::Connection ca = bus.Connect<Ping>(a->H());
    engine::Connection cb = bus.Connect<Ping>(b->H());
    ASSERT_TRUE(ca.Connected());
    ca.Disconnect();
    ca.Disconnect();  // once only
    bus.Publish(Ping{});
    EXPECT_EQ(Sub::shared, (std::vector<std::string>{"b0"}));
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
    // The rule holds for connections too: the identity stays recorded.
    EXPECT_FALSE(bus.Connect<Ping>(a->H()).Connected());
    EXPECT_FALSE(log.Contains("[EventBus] The given key"));
    {
        EventBus shortLived;
        cb = shortLived.Connect<Ping>(a->H());
    }
    cb.Disconnect();  // the bus is gone: nothing to do, nothing touched
}

TEST_F(EventBusTest, RefusedSubscriptionNamesTheHandlerTheTypeAndThePlace) {
    auto* a = Make("a");
    bus.Subscribe<Ping>(a->H());
    log.Clear();
    const int line = __LINE__ + 1;
    EXPECT_FALSE(bus.Connect<Ping>(a->H()).Connected());
    EXPECT_TRUE(log.Contains("An item with the same key has already been added"));
    EXPECT_TRUE(log.Contains("Sub::*)((anonymous namespace)::Ping const&)"));
    EXPECT_TRUE(log.Contains("object #" + std::to_string(a->GetInstanceID())));
    EXPECT_TRUE(log.Contains("for (anonymous namespace)::Ping"));
    EXPECT_TRUE(log.Contains("EventBusTest.cpp:" + std::to_string(line)));
}

TEST_F(EventBusTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    for (auto* s : {a, b, c}) bus.Subscribe<Ping>(s->H());
    engine::Destroy(b->gameObject());  // memory lives to the end of the frame; the handler is dead now
    EXPECT_EQ(bus.Publish(Ping{}), BusStatus::Ok);
    EXPECT_EQ(Sub::shared, (std::vector<std::string>{"a0", "c0"}));
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 2u);
    Step();
    Sub::shared.clear();
    EXPECT_EQ(bus.Publish(Ping{}), BusStatus::Ok);
    EXPECT_EQ(Sub::shared, (std::vector<std::string>{"a0", "c0"}));
}

// A publish on one thread while another subscribes and disconnects: every change lands and
// the walks run. (A walk over a list being changed is a data race that ThreadSanitizer
// reports; the address sanitizer sees it only by chance.)
TEST_F(EventBusTest, PublishWhileAnotherThreadChangesTheList) {
    std::atomic<int> calls{0};
    for (int i = 0; i < 4; ++i) bus.Subscribe<Ping>(EventBus::Handler<Ping>([&](const Ping&) { ++calls; }));
    constexpr int ROUNDS = 400;
    std::thread changer([&] {
        for (int i = 0; i < ROUNDS; ++i) {
            auto c = bus.Connect<Ping>(EventBus::Handler<Ping>([&](const Ping&) { ++calls; }));
            if (i % 2) c.Disconnect();
        }
    });
    for (int i = 0; i < ROUNDS; ++i) bus.Publish(Ping{});
    changer.join();
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 4u + ROUNDS / 2);
    EXPECT_GE(calls.load(), ROUNDS);  // the first subscriber runs in every walk
}
