#pragma once
#include <chrono>
#include <thread>

#include "tests/support/EngineFixture.h"

namespace testsupport {

// Engine fixture for requests that travel over real sockets: frames on the manual clock,
// with a short real sleep between them so background work can finish.
class HttpTest : public EngineTest {
protected:
    template <class Pred>
    bool PumpUntil(Pred done, double realSeconds = 5.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace testsupport
