#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace engine {

// Thread-safe queue of work for the main thread, drained once per frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    // Runs everything queued before the call; work queued meanwhile waits for the next drain.
    int Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::deque<std::function<void()>> queue;
};

class MainThreadDispatcher {
public:
    // Safe from any thread; the queue outlives the engine that drains it.
    static void Post(std::function<void()> fn);
    static std::shared_ptr<MainThreadQueue> Queue();
    static void SetQueue(std::shared_ptr<MainThreadQueue> q);
};

// Small pool of worker threads; completions come back through the main-thread queue.
// Destroying the pool requests a stop on its token (long tasks watch it to end early), drops
// the tasks not yet started and waits for the running ones: quitting never waits for a queue.
class TaskPool {
public:
    explicit TaskPool(int workers = 2);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void Run(std::function<void()> work);
    // Runs `work` on a worker, then `done` with its result on the main thread.
    template <class R>
    void Run(std::function<R()> work, std::function<void(R)> done) {
        auto queue = MainThreadDispatcher::Queue();
        Run([work = std::move(work), done = std::move(done), queue]() mutable {
            auto result = std::make_shared<R>(work());
            queue->Post([done = std::move(done), result]() { done(std::move(*result)); });
        });
    }
    // Blocks until no task is queued or running (tests).
    void WaitIdle();
    // Stopped when the pool is being destroyed; safe from any thread.
    std::stop_token StopToken() const { return stopSource.get_token(); }

    static TaskPool& Shared();

private:
    void Loop();
    std::mutex mutex;
    std::condition_variable cv;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    int busy = 0;
    bool stopping = false;
    std::stop_source stopSource;
    std::vector<std::thread> threads;
};

}  // namespace engine
