#include "engine/core/Random.h"

namespace engine {
namespace {
std::shared_ptr<IRandom>& Slot() {
    static std::shared_ptr<IRandom> r = std::make_shared<SeededRandom>();
    return r;
}
}  // namespace
IRandom& Random::Current() { return *Slot(); }
void Random::Set(std::shared_ptr<IRandom> source) { Slot() = source ? std::move(source) : std::make_shared<SeededRandom>(); }
}  // namespace engine
