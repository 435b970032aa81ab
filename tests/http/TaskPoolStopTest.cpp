#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Dispatcher.h"

namespace {

// What transfers rely on at quit: a running task hears the stop, a queued one never runs
// and what it holds is released.
TEST(TaskPoolStopTest, DestroyingThePoolStopsTheRunningTaskAndDropsTheQueued) {
    auto pool = std::make_unique<engine::TaskPool>(1);
    std::atomic<bool> started{false}, sawStop{false}, queuedRan{false};
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    const std::stop_token stop = pool->StopToken();
    pool->Run([&, stop] {
        started = true;
        for (int i = 0; i < 5000 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawStop = stop.stop_requested();
    });
    pool->Run([&queuedRan, held = std::move(held)] { queuedRan = *held == 7; });
    for (int i = 0; i < 5000 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);
    EXPECT_FALSE(stop.stop_requested());
    pool.reset();
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(queuedRan);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
