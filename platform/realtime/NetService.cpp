#include "platform/realtime/NetService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace realtime {

namespace {
struct Current {
    uint64_t engineId = 0;
    std::shared_ptr<NetService> service;
};
Current& TheCurrent() {
    static Current c;
    return c;
}
}  // namespace

std::shared_ptr<NetService> NetService::ForCurrentEngine() {
    auto& engine = engine::Engine::Current();
    auto& cur = TheCurrent();
    if (cur.service && cur.engineId == engine.Id()) return cur.service;
    std::shared_ptr<NetService> s(new NetService());
    std::weak_ptr<NetService> weak = s;
    s->hookId = engine.AddHook(engine::FramePhase::Input, [weak] {
        if (auto live = weak.lock()) live->Poll();
    });
    // The last engine's context goes when the next engine asks (the old one has destroyed
    // its sockets by then) or at exit; its pending handlers die with it.
    cur.engineId = engine.Id();
    cur.service = s;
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
