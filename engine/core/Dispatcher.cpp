/*
 * Moves work between threads: a queue that the main thread drains, and a pool of workers that run
 * tasks in the background. Each has its own mutex, held only while the shared state is touched and
 * never while a task runs. The pool's workers sleep in Loop until Run adds a task or the
 * destructor sets the stop flag.
 */
#include "engine/core/Dispatcher.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Taking the whole batch lets tasks run without the lock, so one may call Post without
        // deadlocking.
        batch.swap(queue);
    }
    for (auto& fn : batch) {
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread task failed: ") + e.what());
        }
    }
    // Counts empty and failed tasks too.
    return int(batch.size());
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

namespace {
std::mutex g_queueSlotMutex;
std::shared_ptr<MainThreadQueue>& QueueSlot() {
    static std::shared_ptr<MainThreadQueue> q = std::make_shared<MainThreadQueue>();
    return q;
}
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> fn) { Queue()->Post(std::move(fn)); }
// Returns a shared copy, so a caller's queue survives a later SetQueue; results of tasks already
// submitted still go to the old one.
std::shared_ptr<MainThreadQueue> MainThreadDispatcher::Queue() {
    std::lock_guard lock(g_queueSlotMutex);
    return QueueSlot();
}
void MainThreadDispatcher::SetQueue(std::shared_ptr<MainThreadQueue> q) {
    std::lock_guard lock(g_queueSlotMutex);
    // A null argument installs a fresh queue, so Post can use the pointer unchecked.
    QueueSlot() = q ? std::move(q) : std::make_shared<MainThreadQueue>();
}

TaskPool::TaskPool(int workers) {
    for (int i = 0; i < workers; ++i) threads.emplace_back([this] { Loop(); });
}

TaskPool::~TaskPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        // Set under the lock so that a worker about to wait cannot miss the wake-up.
        stopping = true;
        dropped.swap(tasks);
    }
    stopSource.request_stop();
    cv.notify_all();
    for (auto& t : threads) t.join();
    // Released outside the lock: what they hold may be anything.
    dropped.clear();
}

void TaskPool::Run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(work));
    }
    cv.notify_one();
}

void TaskPool::WaitIdle() {
    std::unique_lock lock(mutex);
    // Popped tasks are no longer in the queue, hence the busy count. Calling this from a pool task
    // would wait on itself forever.
    idle.wait(lock, [this] { return tasks.empty() && busy == 0; });
}

void TaskPool::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex);
            cv.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (tasks.empty()) return;  // stopping
            task = std::move(tasks.front());
            tasks.pop_front();
            ++busy;
        }
        // An exception leaving a thread's function would end the program; catching it here also
        // lets the busy count drop.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("Background task failed: ") + e.what());
        }
        {
            std::lock_guard lock(mutex);
            --busy;
        }
        idle.notify_all();
    }
}

TaskPool& TaskPool::Shared() {
    static TaskPool pool(3);
    return pool;
}

}  // namespace engine
