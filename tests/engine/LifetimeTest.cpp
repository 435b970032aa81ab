/*
 * Checks that memory, callbacks and registrations last exactly as long as they are needed when
 * scenes, objects or the whole engine go away. Killer destroys something from inside its own
 * OnDestroy, Reader dereferences another object in its OnDestroy, and Probe logs to the shared
 * calls list, so a test can chain destructions and read back the order. Several tests run a table
 * of cases and end the engine with eng.reset(), then call SetUp again for a new one. Pointers into
 * the old engine are dead from then on.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
// Lives outside the engine, so callbacks that run during eng.reset() can still record here and be
// checked afterwards.
std::vector<std::string> calls;

// OnEnable is not logged, so the full life of an active probe reads Awake, OnDisable, OnDestroy.
class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    void Awake() override { calls.push_back(name + ".Awake"); }
    void OnDisable() override { calls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name + ".OnDestroy"); }
    std::string name;
};

// Reads an object it does not own when it goes away.
class Reader : public Component {
public:
    // A plain pointer that does not empty when the object dies. OnDestroy follows it, so the
    // object's memory must still be there at that moment.
    GameObject* target = nullptr;
    void OnDestroy() override { calls.push_back("read " + (target ? target->Name() : std::string("-"))); }
};

// Destroys something else from its own OnDestroy.
class Killer : public Component {
public:
    // Runs in the middle of the flush or scene teardown that is destroying this component; stays
    // empty when a test needs no action.
    std::function<void()> kill;
    void OnDestroy() override {
        if (kill) kill();
    }
};
}  // namespace

class LifetimeTest : public testsupport::EngineTest {
protected:
    // Tests also call this by hand after eng.reset(), which is why the scenes are registered here
    // and not once per program. Each scene holds one object named after it: loading "A" creates
    // "objA". Capturing n is enough, as it points to a string literal.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        for (const char* n : {"A", "B", "C"})
            Register(n, [n](Scene&) { GameObject::Create(std::string("obj") + n); });
    }
    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

// A persistent object's handler reads an object of the scene that is going away: that
// memory must still be there whichever way the scene goes.
TEST_F(LifetimeTest, PersistentHandlerReadsDoomedSceneObject) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"single load", [this] { LoadNow("B"); }},
        {"shutdown", [this] { eng.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with eng.reset(), so every case after the first builds its own
        // engine.
        if (!eng) SetUp();
        calls.clear();
        LoadNow("A");
        auto* keep = GameObject::Create("Keep");
        // Moves Keep out of scene A, so the load of B does not destroy it by itself; only the
        // Killer on objA does.
        DontDestroyOnLoad(keep);
        auto* reader = keep->AddComponent<Reader>();
        auto* old = GameObject::Find("objA");
        ASSERT_NE(old, nullptr);
        reader->target = old;
        // The chain under test: A goes, objA's OnDestroy destroys keep, and the reader on keep
        // then reads objA's name. Freeing objA as soon as its own callbacks are done would leave
        // the reader with a dangling pointer.
        old->AddComponent<Killer>()->kill = [keep] { Destroy(keep); };
        c.end();
        // The shutdown case has no engine left to step.
        if (eng) Step();
        EXPECT_TRUE(Called("read objA"));
        eng.reset();
    }
}

TEST_F(LifetimeTest, UnloadFinishedBySingleLoadMayStartLoads) {
    LoadNow("A");
    LoadNow("C", LoadSceneMode::Additive);
    auto load = SceneManager::LoadSceneAsync("B");
    Step(2);  // held just short of activation
    ASSERT_FALSE(load->IsDone());
    auto unload = SceneManager::UnloadSceneAsync("C");
    ASSERT_NE(unload, nullptr);
    // Additive and queued after B, so it must end up beside B rather than be swept away with the
    // old scenes.
    auto later = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);  // queued behind it
    int started = 0;
    // Runs while the engine is still busy finishing the load and the unload, so these new
    // operations grow the very list being worked on. A reference or iterator held into that list
    // across the callback would dangle.
    unload->OnCompleted([&](AsyncOperation&) {
        // Enough new operations to move the pending list in memory.
        for (int i = 0; i < 8; ++i) SceneManager::LoadSceneAsync("C", LoadSceneMode::Additive);
        ++started;
    });
    // A single frame must complete both: B activates, and C's unload finishes with it.
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(started, 1);
    // Ten scenes: B, the A from later, and the eight C loads started by the callback. The original
    // A and C are gone.
    StepUntil([] { return SceneManager::GetLoadedScenes().size() == 10; }, 20);
    EXPECT_TRUE(later->IsDone());
    EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 10u);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "B");
}

// Something destroyed from an OnDestroy during the end-of-frame flush still gets its own
// callbacks before it is freed.
TEST_F(LifetimeTest, DestroyedDuringFlushStillGetsCallbacks) {
    struct Case {
        const char* name;
        bool destroyerIsComponent;
        bool victimIsComponent;
    };
    const Case cases[] = {
        {"object destroys component", false, true},
        {"object destroys object", false, false},
        {"component destroys component", true, true},
        {"component destroys object", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto* victimGo = GameObject::Create("Victim");
        auto* victim = victimGo->AddComponent<Probe>("v");
        auto* killerGo = GameObject::Create("Killer");
        auto* killer = killerGo->AddComponent<Killer>();
        // Victim pointers are copied, but c is held by reference; that works because kill runs in
        // this iteration's Step, before c moves on.
        killer->kill = [&, victim, victimGo] {
            if (c.victimIsComponent) Destroy(victim);
            else Destroy(victimGo);
        };
        if (c.destroyerIsComponent) Destroy(killer);
        else Destroy(killerGo);
        Step();
        // One Step destroyed the killer and then the victim it named, so the flush has to pick up
        // entries added while it runs instead of leaving them for the next frame.
        EXPECT_EQ(calls, (std::vector<std::string>{"v.Awake", "v.OnDisable", "v.OnDestroy"}));
        if (c.victimIsComponent) EXPECT_EQ(victimGo->GetComponent<Probe>(), nullptr);
        else EXPECT_EQ(GameObject::Find("Victim"), nullptr);
        if (c.victimIsComponent) Destroy(victimGo);  // clear the stage for the next case
        // Only a component-only kill leaves killerGo alive. In the other cases the Step above has
        // freed it and the pointer must not be used.
        if (c.destroyerIsComponent) Destroy(killerGo);
        Step();
    }
}

TEST_F(LifetimeTest, SingleLoadMakesNewSceneActiveBeforeOldOneGoes) {
    LoadNow("A");
    std::vector<std::string> changes;
    // A previous scene that is null or no longer loaded is written as "-", so "A>B" proves that A
    // was still loaded when B became active.
    SceneManager::ActiveSceneChanged().Add([&](Scene* prev, Scene* next) {
        changes.push_back((prev && prev->IsLoaded() ? prev->Name() : std::string("-")) + ">" + next->Name());
    });
    GameObject* made = nullptr;
    SceneManager::SceneUnloaded().Add([&](const std::string& name) {
        // Without this, the unload of B caused by loading C would make a second object and
        // overwrite made.
        if (name != "A") return;
        // Created with no parent, so it goes to the active scene. That must already be B; in A it
        // would be destroyed with the rest.
        made = GameObject::Create("Made");
        made->AddComponent<Probe>("m");
    });
    LoadNow("B");
    Step(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GameObject::Find("Made"), made);
    EXPECT_EQ(made->GetScene(), SceneManager::GetSceneByName("B"));
    EXPECT_EQ(changes, (std::vector<std::string>{"A>B"}));
    EXPECT_FALSE(Called("m.OnDestroy"));
    // Loading C destroys B's contents, Made included, which confirms from the other side that it
    // belonged to B.
    LoadNow("C");
    EXPECT_TRUE(Called("m.OnDestroy"));
}

// Three hooks in one phase; the middle one changes the hook list while the phase runs.
TEST_F(LifetimeTest, HookChangingTheListKeepsTheRestOfThePhase) {
    struct Case {
        const char* name;
        int removes;  // which hook the middle one removes: 0 first, 1 itself, 2 last, -1 none
        bool viaConnection;
        // The letters of the hooks that ran, in order. A hook added during the phase still runs in
        // it ("abcd"), and a removed one that has not had its turn is skipped ("ab").
        const char* firstFrame;
        const char* secondFrame;
    };
    const Case cases[] = {
        {"removes itself", 1, false, "abc", "ac"},
        {"removes itself by connection", 1, true, "abc", "ac"},
        {"removes the one before", 0, false, "abc", "bc"},
        {"removes the one after", 2, true, "ab", "ab"},
        {"adds one", -1, false, "abcd", "abcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ran;
        std::vector<HookHandle> ids;
        bool changed = false;
        ids.push_back(eng->AddHook(FramePhase::PreUpdate, [&] { ran += 'a'; }));
        ids.push_back(eng->AddHook(FramePhase::PreUpdate, [&] {
            ran += 'b';
            // One change per case. Without this guard the adding case would add another d in the
            // second frame and no longer give "abcd".
            if (changed) return;
            changed = true;
            if (c.removes < 0) eng->AddHook(FramePhase::PreUpdate, [&] { ran += 'd'; });
            else if (c.viaConnection) Connection(ids[size_t(c.removes)]).Disconnect();
            else eng->RemoveHook(ids[size_t(c.removes)]);
        }));
        ids.push_back(eng->AddHook(FramePhase::PreUpdate, [&] { ran += 'c'; }));
        Step();
        EXPECT_EQ(ran, c.firstFrame);
        ran.clear();
        Step();
        EXPECT_EQ(ran, c.secondFrame);
        // The hooks hold ran, ids and changed by reference, so the engine has to go before this
        // iteration's locals do.
        eng.reset();
        SetUp();
    }
}

TEST_F(LifetimeTest, HookConnectionOutlivesEngine) {
    Connection link = eng->AddHook(FramePhase::Render, [] {});
    EXPECT_TRUE(link.Connected());
    eng.reset();
    link.Disconnect();  // the engine is gone: nothing to reach
    EXPECT_FALSE(link.Connected());
}

// What one engine's systems hold goes with it: the next engine starts clean.
TEST_F(LifetimeTest, NextEngineStartsWithCleanSystems) {
    // Returns fixed values, so reading exactly 0.25 shows that this source is the one in use.
    struct Fixed : IRandom {
        int Range(int lo, int) override { return lo; }
        float Range(float, float) override { return 0.25f; }
    };
    struct Wide : EstimateTextMeasurer {
        float MeasureWidth(std::string_view, float, bool) override { return 1000; }
    };
    // Handed over by address and never owned by the engine, so it is declared outside the loop to
    // outlive each engine that points to it.
    Wide wide;
    struct Case {
        const char* name;
        std::function<void()> dirty;
        // Must be true after dirty and false in the next engine. The first check matters as much
        // as the second: without it, a dirty that did nothing would pass. Queued input needs a
        // Step before it can be seen, so those cases run one.
        std::function<bool()> isDirty;
    };
    const Case cases[] = {
        {"random source", [] { Random::Set(std::make_shared<Fixed>()); }, [] { return Random::Value() == 0.25f; }},
        {"held key", [this] { Input::QueueKeyDown(KeyCode::Escape); Step(); }, [] { return Input::GetKey(KeyCode::Escape); }},
        {"pointer", [this] { Input::QueuePointerDown({5, 5}); Step(); }, [] { return Input::GetMouseButton(); }},
        {"vibrations", [] { Handheld::Vibrate(); }, [] { return Handheld::VibrateCount() > 0; }},
        {"text measurer", [&] { Text::SetMeasurer(&wide); }, [&] { return Text::Measurer() == &wide; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.dirty();
        EXPECT_TRUE(c.isDirty());
        eng.reset();
        SetUp();
        EXPECT_FALSE(c.isDirty());
    }
}

// An object made under a dying one from its OnDestroy goes with it: no callbacks it could
// never finish, and nothing left on the frame lists once its memory is gone.
TEST_F(LifetimeTest, ChildMadeUnderDyingParentDiesWithIt) {
    // Logs Update too, so a component left on a frame list would show up in calls.
    class Ticker : public Probe {
    public:
        using Probe::Probe;
        void Update() override { calls.push_back(name + ".Update"); }
    };
    auto* parent = GameObject::Create("Parent");
    parent->AddComponent<Killer>()->kill = [parent] { GameObject::Create("Late", parent)->AddComponent<Ticker>("late"); };
    Destroy(parent);
    // The first frame destroys Parent together with Late; the two after it would call Update on
    // freed memory if Late were still listed.
    Step(3);
    EXPECT_FALSE(Called("late.Awake"));
    EXPECT_FALSE(Called("late.Update"));
    EXPECT_EQ(eng->PhaseListSize(PHASE_UPDATE), 0u);
}
