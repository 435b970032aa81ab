// Counts heap allocations made on this thread while a flag is up: replacing the global
// allocation functions is the only way to see them, so this lives in its own program.
#include <cstdlib>
#include <new>

#include "foundation/eventbus/EventBus.h"
#include "foundation/framework/DataEvent.h"
#include "tests/support/EngineFixture.h"

namespace {
// Per thread, so allocations made by other threads neither count nor race with the counter.
thread_local bool g_counting = false;
thread_local int g_allocations = 0;

void* Allocate(std::size_t n) {
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which would be taken for a lack of memory here; asking for one
    // byte avoids that.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
// Reports failure by returning null, so it cannot go through Allocate, which throws, and has to
// count for itself.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(n ? n : 1);
}
// The deletes must be replaced along with the news, since this memory comes from malloc and has to
// go back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
struct Tick : GameEventBus::Events::EventBase {
    int n = 0;
};
struct TickStruct {
    int n = 0;
};

class Listener : public engine::Component {
public:
    void OnTick(const Tick& t) { sum += t.n; }
    void OnTickStruct(const TickStruct& t) { sum += t.n; }
    void OnInt(int n) { sum += n; }
    int sum = 0;
};

// Measures a block; the block itself must not use anything that allocates for reporting.
template <class F>
int AllocationsIn(F&& f) {
    g_allocations = 0;
    g_counting = true;
    f();
    g_counting = false;
    return g_allocations;
}
}  // namespace

class PublishAllocationTest : public testsupport::EngineTest {};

TEST_F(PublishAllocationTest, SteadyPublishAndNotifyAllocateNothing) {
    using namespace GameEventBus;
    using Keldrun::DataEvent;
    EventBus bus;
    std::vector<Listener*> ls;
    for (int i = 0; i < 3; ++i) {
        auto* l = engine::GameObject::Create("l")->AddComponent<Listener>();
        ls.push_back(l);
        bus.Subscribe<Tick>(EventBus::Handler<Tick>::Bind(l, &Listener::OnTick));
        DataEvent::Register<TickStruct>(DataEvent::Handler<TickStruct>::Bind(l, &Listener::OnTickStruct));
    }
    engine::Event<int> engineEvent;
    for (auto* l : ls) engineEvent.Add(engine::Delegate<void(int)>::Bind(l, &Listener::OnInt));
    // One round before measuring, so that anything set up on first use is not counted. The value
    // is 0 and leaves the sums unchanged.
    bus.Publish(Tick{});
    DataEvent::Notify(TickStruct{});
    engineEvent.Invoke(0);

    const int n = AllocationsIn([&] {
        for (int i = 0; i < 100; ++i) {
            Tick t;
            t.n = 1;
            bus.Publish(t);
            DataEvent::Notify(TickStruct{1});
            engineEvent.Invoke(1);
        }
    });
    EXPECT_EQ(n, 0);
    // 100 rounds, each adding 1 through the bus, DataEvent and the engine event, make 300. This
    // shows that the handlers really ran and that zero allocations did not come from calling
    // nobody.
    for (auto* l : ls) EXPECT_EQ(l->sum, 300);
}
