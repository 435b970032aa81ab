#pragma once
#include <memory>

#include <asio/io_context.hpp>

namespace realtime {

// One io_context per engine, polled without blocking by a frame hook at the start of each
// frame: no network thread, every completion runs on the main thread inside Frame().
class NetService {
public:
    // The current engine's service, made on first use. Owners of sockets (never their
    // completion handlers, which would make a cycle) hold the shared pointer.
    static std::shared_ptr<NetService> ForCurrentEngine();

    asio::io_context& Io() { return io; }
    // Runs every ready handler; never waits.
    void Poll();

    ~NetService();

private:
    NetService() = default;
    asio::io_context io;
};

}  // namespace realtime
