/*
 * Checks three engine services: background jobs whose results come back through the frame loop,
 * seeded random ranges, and the path rules for resource files.
 */
#include <atomic>
#include <thread>

#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class ServicesTest : public testsupport::EngineTest {};

TEST_F(ServicesTest, BackgroundCompletionArrivesOnMainThreadDuringFrame) {
    TaskPool pool(1);
    std::thread::id main = std::this_thread::get_id();
    std::thread::id workerId, doneId;
    int result = 0;
    pool.Run<int>(
        [&] {
            workerId = std::this_thread::get_id();
            return 42;
        },
        [&](int v) {
            result = v;
            doneId = std::this_thread::get_id();
        });
    // The job has finished on the worker by now, but its completion waits in a queue until Step
    // runs it on the main thread.
    pool.WaitIdle();
    EXPECT_EQ(result, 0);  // not before the frame drains the queue
    Step();
    EXPECT_EQ(result, 42);
    EXPECT_NE(workerId, main);
    EXPECT_EQ(doneId, main);
}

TEST_F(ServicesTest, SeededRandomRangesAndBounds) {
    SeededRandom r(7);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(0, 3);
        EXPECT_GE(v, 0);
        // The integer range leaves out its upper bound, the float range may return it, and an
        // empty integer range such as 5 to 5 gives its lower bound.
        EXPECT_LT(v, 3);
        float f = r.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    SeededRandom a(1), b(1);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST_F(ServicesTest, ResourcePathsRefuseEscapes) {
    EXPECT_FALSE(Resources::IsSafeRelative("/etc/passwd"));
    EXPECT_FALSE(Resources::IsSafeRelative("../secret"));
    // Goes down one level and up two, so it ends above the root though it does not start with
    // dots.
    EXPECT_FALSE(Resources::IsSafeRelative("a/../../b"));
    EXPECT_FALSE(Resources::IsSafeRelative(""));
    EXPECT_TRUE(Resources::IsSafeRelative("questions/bank.json"));
    EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt").has_value());
    EXPECT_TRUE(Resources::LoadJson("questions/bank.json").has_value());
}
