/*
 * Gives each object an id counted up from 1 and clears its liveness on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}
Object::Object() : life(std::make_shared<LifeToken>()) { life->id = g_nextId.fetch_add(1); }
Object::~Object() { life->alive = false; }
}  // namespace engine
