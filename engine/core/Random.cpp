#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Each engine has its own source; without an engine, a fresh unseeded one per process.
struct RandomSlot {
    std::shared_ptr<IRandom> source = std::make_shared<SeededRandom>();
};
std::shared_ptr<IRandom>& Slot() {
    if (Engine::Exists()) return Engine::Current().Local<RandomSlot>().source;
    static RandomSlot none;
    return none.source;
}
}  // namespace
IRandom& Random::Current() { return *Slot(); }
void Random::Set(std::shared_ptr<IRandom> source) { Slot() = source ? std::move(source) : std::make_shared<SeededRandom>(); }
}  // namespace engine
