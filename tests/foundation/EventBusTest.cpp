#include <string>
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

TEST_F(EventBusTest, NewComponentNeverCollidesWithADeadOne) {
    auto* a = Make("a");
    EXPECT_EQ(bus.Subscribe<Ping>(a->H()), BusStatus::Ok);
    engine::Destroy(a->gameObject());
    Step();
    auto* b = Make("b");  // may reuse the freed address
    EXPECT_EQ(bus.Subscribe<Ping>(b->H()), BusStatus::Ok);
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
