#include "platform/realtime/NetService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace realtime {

namespace {
// The engine's slot: the service and its frame hook, gone with that engine (after its
// objects, so every socket owner has let go by then).
struct NetServiceSlot {
    std::shared_ptr<NetService> service;
    engine::ScopedConnection hook;
};
}  // namespace

std::shared_ptr<NetService> NetService::ForCurrentEngine() {
    auto& engine = engine::Engine::Current();
    auto& slot = engine.Local<NetServiceSlot>();
    if (slot.service) return slot.service;
    std::shared_ptr<NetService> s(new NetService());
    std::weak_ptr<NetService> weak = s;
    // Input is the first hook phase of the frame.
    slot.hook = engine::Connection(engine.AddHook(engine::FramePhase::Input, [weak] {
        if (auto live = weak.lock()) live->Poll();
    }));
    slot.service = s;
    return s;
}

void NetService::Poll() {
    try {
        io.poll();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Network handler failed: ") + e.what());
    }
    if (io.stopped()) io.restart();
}

NetService::~NetService() = default;

}  // namespace realtime
