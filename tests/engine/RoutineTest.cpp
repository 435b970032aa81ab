/*
 * Drives coroutines through the engine's frame loop and checks when they start, wait, resume and
 * end. A test starts routines on a fresh host object, moves time on with Step or StepSeconds, and
 * reads what the routines wrote through the pointers they were given. The three small routines at
 * the top supply a steady ticker and a parent whose child throws; other tests define theirs as
 * local lambdas. Counts are compared just after a start, before any step, because a routine runs
 * on the spot until its first wait.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Host : public Component {};

// Adds one before every wait, so the count is one more than the number of waits finished. It has
// no end of its own and runs until something stops it.
Routine Counter(int* n, double wait, bool real) {
    for (;;) {
        ++*n;
        if (real) co_await WaitForSecondsRealtime(wait);
        else co_await WaitForSeconds(wait);
    }
}

Routine Thrower(std::vector<std::string>* log) {
    log->push_back("child start");
    // Waiting a frame first makes the exception surface when the engine resumes the routine, not
    // inside the StartCoroutine call.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Thrower(log);
    log->push_back("parent after");  // must never run
}
}  // namespace

class RoutineTest : public testsupport::EngineTest {
protected:
    Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToFirstWait) {
    int n = 0;
    MakeHost()->StartCoroutine(Counter(&n, 1, false));
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealWaitGoesOn) {
    int scaled = 0, real = 0;
    auto* h = MakeHost();
    h->StartCoroutine(Counter(&scaled, 1, false));
    h->StartCoroutine(Counter(&real, 1, true));
    // The extra 0.01 s carries both one-second waits past their end, so each count goes from 1 to
    // 2.
    StepSeconds(1.01);
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(real, 2);
    Time::SetTimeScale(0);
    StepSeconds(3.0);
    EXPECT_EQ(scaled, 2);
    // Three more real seconds give 2 + 3 = 5, while the scaled counter keeps its unfinished wait
    // and needs one scaled second after the scale returns to 1.
    EXPECT_EQ(real, 5);
    Time::SetTimeScale(1);
    StepSeconds(1.0);
    EXPECT_EQ(scaled, 3);
}

TEST_F(RoutineTest, StopsWhenOwnerDeactivatedOrDestroyed) {
    int a = 0, b = 0;
    auto* h1 = MakeHost();
    auto* h2 = MakeHost();
    h1->StartCoroutine(Counter(&a, 0.1, false));
    h2->StartCoroutine(Counter(&b, 0.1, false));
    h1->gameObject()->SetActive(false);
    Destroy(h2->gameObject());
    StepSeconds(1);
    // The single count comes from the run inside StartCoroutine. A live routine with a 0.1 s wait
    // would have added about ten in this second.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    h1->gameObject()->SetActive(true);  // a stopped routine does not come back
    StepSeconds(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(eng->RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    int a = 0, b = 0;
    auto* h = MakeHost();
    auto ca = h->StartCoroutine(Counter(&a, 0.1, false));
    h->StartCoroutine(Counter(&b, 0.1, false));
    h->StopCoroutine(ca);
    EXPECT_FALSE(ca.IsRunning());
    StepSeconds(0.5);
    EXPECT_EQ(a, 1);
    EXPECT_GT(b, 1);
    h->StopAllCoroutines();
    // Compared with a snapshot, since the exact count after half a second depends on how the
    // frames fall.
    int bNow = b;
    StepSeconds(0.5);
    EXPECT_EQ(b, bNow);
}

TEST_F(RoutineTest, ConditionWaitsAreFirstCheckedNextFrame) {
    bool flag = true;
    int resumed = 0;
    auto r = [](bool* f, int* out) -> Routine {
        co_await WaitUntil([f] { return *f; });
        ++*out;
        co_await WaitWhile([f] { return *f; });
        ++*out;
    };
    MakeHost()->StartCoroutine(r(&flag, &resumed));
    EXPECT_EQ(resumed, 0);
    Step();
    // This one step passes WaitUntil and runs on into WaitWhile, which holds for as long as the
    // flag stays true.
    EXPECT_EQ(resumed, 1);
    Step(3);
    EXPECT_EQ(resumed, 1);
    flag = false;
    Step();
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInSameFrame) {
    long frameSeen = -1;
    auto r = [](long* out) -> Routine {
        co_await WaitForEndOfFrame();
        *out = Time::FrameCount();
    };
    Step();
    long before = Time::FrameCount();
    MakeHost()->StartCoroutine(r(&frameSeen));
    Step();
    // The routine is started between two frames, so its end of frame belongs to the next Step:
    // started after frame 10, it records 11.
    EXPECT_EQ(frameSeen, before + 1);
}

TEST_F(RoutineTest, ExceptionEndsRoutineAndItsAwaiterButNotTheProcess) {
    std::vector<std::string> events;
    MakeHost()->StartCoroutine(Parent(&events));
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(log.Contains("boom"));
    // Zero shows that the waiting parent was removed along with the child that threw.
    EXPECT_EQ(eng->RoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitsAnotherRoutineAndASceneOperation) {
    Register("S", [](Scene&) {});
    std::vector<std::string> events;
    auto inner = [](std::vector<std::string>* ev) -> Routine {
        co_await WaitForSeconds(0.5);
        ev->push_back("inner done");
    };
    // The captured inner lives in this closure, not in the coroutine's frame, so outer must stay
    // alive until the routine has finished.
    auto outer = [inner](std::vector<std::string>* ev) -> Routine {
        auto op = SceneManager::LoadSceneAsync("S", LoadSceneMode::Additive);
        co_await WaitFor(op);
        ev->push_back("loaded");
        co_await inner(ev);
        ev->push_back("outer done");
    };
    MakeHost()->StartCoroutine(outer(&events));
    StepSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "inner done", "outer done"}));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    auto r = [](Component* self, int* n) -> Routine {
        co_await NextFrame();
        self->gameObject()->SetActive(false);
        // Deactivation does not cut the running code short: this line still executes, and the
        // routine ends at its next wait, leaving the count at 1.
        ++*n;
        co_await NextFrame();
        ++*n;
    };
    int n = 0;
    auto* h = MakeHost();
    h->StartCoroutine(r(h, &n));
    Step(3);
    EXPECT_EQ(n, 1);
}
