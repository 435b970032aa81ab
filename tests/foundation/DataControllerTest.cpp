/*
 * Tests three ways of sharing data by type: a store that holds one value per struct type, an event
 * list per struct type, and a component that creates its own single instance. Most of the event
 * tests change the list from inside a running handler, because Notify walks the live list by index
 * and a change shifts what it meets next. Listeners log each call as name plus value, and the
 * tests compare those logs with the handler count that is left.
 */
#include <string>
#include <vector>

#include "foundation/framework/ComponentSingleton.h"
#include "foundation/framework/DataController.h"
#include "foundation/framework/DataEvent.h"
#include "tests/support/EngineFixture.h"

using namespace Keldrun;
using engine::Delegate;

namespace {
// The members have no initialisers, so a plain uninitialised SampleStruct would hold garbage. The
// test for a missing entry therefore relies on Get value-initialising its result: 0, false, an
// empty string and a null pointer.
struct SampleStruct {
    int number;
    bool flag;
    std::string text;
    float* pointer;
};
struct PingStruct {
    int value;
};

class Listener : public engine::Component {
public:
    // The call is logged before the action runs, so a handler that unregisters itself still shows
    // up. Listener "a" with value 1 logs "a1".
    void OnPing(const PingStruct& p) {
        got.push_back(name + std::to_string(p.value));
        if (action) action(this);
    }
    // Builds a new handler on each call. Unregister is given such a fresh one too, so it has to
    // match by bound object and method, not by the handler instance that was registered.
    DataEvent::Handler<PingStruct> Handler() { return DataEvent::Handler<PingStruct>::Bind(this, &Listener::OnPing); }
    std::string name;
    std::vector<std::string>* sink = nullptr;
    std::vector<std::string> got;
    std::function<void(Listener*)> action;
};

class Single : public ComponentSingleton<Single> {
public:
    void Initialize() override { ++initCount; }
    // Static, so the count outlives each Single and can show that a second one was made; a test
    // must reset it before counting.
    static inline int initCount = 0;
};
}  // namespace

class DataControllerTest : public testsupport::EngineTest {
protected:
    Listener* Make(const std::string& n) {
        auto* l = engine::GameObject::Create(n)->AddComponent<Listener>();
        l->name = n;
        return l;
    }
};

TEST_F(DataControllerTest, StoreKeepsLastWriteByCopyAndDefaultsWhenMissing) {
    EXPECT_FALSE(DataController::Exist<SampleStruct>());
    SampleStruct d = DataController::Get<SampleStruct>();
    EXPECT_EQ(d.number, 0);
    EXPECT_FALSE(d.flag);
    EXPECT_TRUE(d.text.empty());
    EXPECT_EQ(d.pointer, nullptr);

    DataController::Add(SampleStruct{1, true, "a", nullptr});
    DataController::Add(SampleStruct{2, false, "b", nullptr});
    EXPECT_TRUE(DataController::Exist<SampleStruct>());
    auto got = DataController::Get<SampleStruct>();
    EXPECT_EQ(got.number, 2);
    got.number = 99;  // a fetched copy is only ours
    EXPECT_EQ(DataController::Get<SampleStruct>().number, 2);
    DataController::Remove<SampleStruct>();
    EXPECT_EQ(DataController::Get<SampleStruct>().number, 0);
    DataController::Add(SampleStruct{5, true, "c", nullptr});
    DataController::RemoveAll();
    EXPECT_FALSE(DataController::Exist<SampleStruct>());
}

TEST_F(DataControllerTest, HandlerRegisteredTwiceRunsTwiceAndUnregisterRemovesOne) {
    auto* a = Make("a");
    DataEvent::Register<PingStruct>(a->Handler());
    DataEvent::Register<PingStruct>(a->Handler());
    DataEvent::Notify(PingStruct{1});
    // Two registrations give two calls; after one Unregister the next Notify adds a single call,
    // making three.
    EXPECT_EQ(a->got.size(), 2u);
    DataEvent::Unregister<PingStruct>(a->Handler());
    DataEvent::Notify(PingStruct{2});
    EXPECT_EQ(a->got.size(), 3u);
    DataEvent::Unregister<PingStruct>(a->Handler());
    EXPECT_FALSE(DataEvent::HasKey<PingStruct>());
    DataEvent::Unregister<PingStruct>(a->Handler());  // unknown: nothing happens
    DataEvent::Notify(PingStruct{3});                  // no list: nothing happens
    DataEvent::Register<PingStruct>(a->Handler());
    // Registering after the list was dropped starts a new one that holds nothing from before.
    EXPECT_EQ(DataEvent::Count<PingStruct>(), 1u);
}

// Walk consequences of the live-list notify, as a table.
struct WalkCase {
    const char* name;
    int actor;       // index of the handler that acts
    int removes;     // index it unregisters (-1: none)
    bool appends;    // registers a new handler "d"
    std::vector<std::string> expected;
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class DataEventWalkTest : public DataControllerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(DataEventWalkTest, LiveListConsequences) {
    const WalkCase& c = GetParam();
    std::vector<Listener*> ls = {Make("a"), Make("b"), Make("c")};
    auto* d = Make("d");
    std::vector<std::string> order;
    for (auto* l : ls) DataEvent::Register<PingStruct>(l->Handler());
    // Runs inside the actor's own OnPing, so the list changes while Notify stands at the actor's
    // index.
    ls[c.actor]->action = [&, c, d](Listener*) {
        if (c.removes >= 0) DataEvent::Unregister<PingStruct>(ls[c.removes]->Handler());
        if (c.appends) DataEvent::Register<PingStruct>(d->Handler());
        ls[c.actor]->action = nullptr;
    };
    DataEvent::Notify(PingStruct{0});
    for (auto* l : {ls[0], ls[1], ls[2], d})
        for (auto& g : l->got) order.push_back(g);
    // Sort by call order is implied by each listener being called at most once here.
    std::sort(order.begin(), order.end());
    auto expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(order, expected) << c.name;
}

// The results follow from the indexes. With a, b, c at 0, 1, 2: when a removes itself, b moves to
// 0 and the walk goes on at 1, which is now c. When b removes a, c moves to 1, and the next index,
// 2, is past the end. Removing c from index 0 moves nothing that is still to come. A handler
// appended by c lands at 3, and the walk reaches it because the size is read anew.
INSTANTIATE_TEST_SUITE_P(
    Walk, DataEventWalkTest,
    ::testing::Values(WalkCase{"self removal skips the next", 0, 0, false, {"a0", "c0"}},
                      WalkCase{"removing an earlier entry skips the next", 1, 0, false, {"a0", "b0"}},
                      WalkCase{"removing a later entry just drops it", 0, 2, false, {"a0", "b0"}},
                      WalkCase{"appended handler runs in the same walk", 2, -1, true, {"a0", "b0", "c0", "d0"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DataControllerTest, LastHandlerUnregisteringEndsWalkSafely) {
    auto* a = Make("a");
    DataEvent::Register<PingStruct>(a->Handler());
    // The key goes away in the middle of the walk, so Notify has to cope with a list that ends
    // under its index.
    a->action = [](Listener* self) { DataEvent::Unregister<PingStruct>(self->Handler()); };
    DataEvent::Notify(PingStruct{1});
    EXPECT_EQ(a->got.size(), 1u);
    EXPECT_FALSE(DataEvent::HasKey<PingStruct>());
}

TEST_F(DataControllerTest, ComponentSingletonInitialisesOnceAndIsRecreatedAfterItsSceneUnloads) {
    Single::initCount = 0;
    Register("Holder", [](engine::Scene&) {});
    LoadNow("Holder");
    Single* s1 = Single::Instance();
    EXPECT_EQ(Single::Instance(), s1);
    EXPECT_EQ(Single::initCount, 1);
    EXPECT_EQ(s1->gameObject()->Name(), "Single");
    Register("Other", [](engine::Scene&) {});
    // Replaces "Holder", and the instance living there goes with it; the next Instance call has to
    // notice that and build another in the current scene.
    LoadNow("Other");
    Single* s2 = Single::Instance();
    EXPECT_NE(s2->GetInstanceID(), 0u);
    // The count is the proof of a second object. Comparing s2 with s1 would prove nothing, since
    // new storage may reuse an old address.
    EXPECT_EQ(Single::initCount, 2);
    EXPECT_EQ(s2->gameObject()->GetScene()->Name(), "Other");
}

TEST_F(DataControllerTest, ConnectionRemovesItsOwnRegistration) {
    auto* a = Make("a");
    auto* b = Make("b");
    engine::Connection first = DataEvent::Register<PingStruct>(a->Handler());
    DataEvent::Register<PingStruct>(b->Handler());
    engine::Connection second = DataEvent::Register<PingStruct>(a->Handler());
    // The list is a, b, a. Only one entry of a goes, so a is still called once.
    first.Disconnect();
    DataEvent::Notify(PingStruct{1});
    EXPECT_EQ(a->got, (std::vector<std::string>{"a1"}));  // its other registration stays
    EXPECT_EQ(b->got, (std::vector<std::string>{"b1"}));
    DataEvent::Unregister<PingStruct>(b->Handler());
    second.Disconnect();
    EXPECT_FALSE(DataEvent::HasKey<PingStruct>());  // the key goes with the last handler
    // A link to a list that was dropped does not touch the newer list of the same type.
    engine::Connection stale = DataEvent::Register<PingStruct>(a->Handler());
    DataEvent::Unregister<PingStruct>(a->Handler());
    DataEvent::Register<PingStruct>(b->Handler());
    // The entry of b now sits where the one of a used to be, in a list of the same type. A link
    // that went by type and position alone would remove it and leave a count of 0.
    stale.Disconnect();
    EXPECT_EQ(DataEvent::Count<PingStruct>(), 1u);
}

TEST_F(DataControllerTest, ConnectionDisconnectedDuringTheWalkFollowsTheLiveListRule) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    engine::Connection ca = DataEvent::Register<PingStruct>(a->Handler());
    DataEvent::Register<PingStruct>(b->Handler());
    DataEvent::Register<PingStruct>(c->Handler());
    a->action = [&](Listener*) { ca.Disconnect(); };
    DataEvent::Notify(PingStruct{0});
    // Leaving index 0 moves b there while the walk goes on at 1 with c: a and c make two calls.
    EXPECT_EQ(a->got.size() + b->got.size() + c->got.size(), 2u);
    EXPECT_TRUE(b->got.empty());  // moved into the current index: skipped, as with Unregister
}

TEST_F(DataControllerTest, HandlersOfDestroyedObjectsAreSkippedAndDroppedAfterTheWalk) {
    auto* a = Make("a");
    auto* b = Make("b");
    DataEvent::Register<PingStruct>(a->Handler());
    DataEvent::Register<PingStruct>(b->Handler());
    // Destroyed after registering, which leaves a dead entry at index 0 in front of b.
    engine::Destroy(a->gameObject());
    // A nested notify meets the dead handler too; only the outer walk's end drops it.
    b->action = [](Listener* self) {
        // Cleared first, or the nested Notify would call this action again without end.
        self->action = nullptr;
        DataEvent::Notify(PingStruct{2});
        // The dead entry has to stay for now: dropping it here would move b from 1 to 0 under the
        // outer walk, which still stands at 1.
        EXPECT_EQ(DataEvent::Count<PingStruct>(), 2u);
    };
    DataEvent::Notify(PingStruct{1});
    EXPECT_TRUE(a->got.empty());
    EXPECT_EQ(b->got, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(DataEvent::Count<PingStruct>(), 1u);
    engine::Destroy(b->gameObject());
    DataEvent::Notify(PingStruct{3});
    // The only entry left was dead. The walk calls nobody, drops it, and the key goes with the
    // empty list.
    EXPECT_FALSE(DataEvent::HasKey<PingStruct>());
}
