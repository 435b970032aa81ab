#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GameServer {

// What the room logic needs of a transport: bytes out per client, how much is still unsent,
// and closing a client. The Asio process and the tests' in-memory clients implement it.
class IServerLink {
public:
    virtual ~IServerLink() = default;
    virtual void Send(uint16_t client, std::vector<uint8_t> bytes) = 0;
    virtual size_t Unsent(uint16_t client) const = 0;
    // Writes what it can of the queue, then closes; the client's input is no longer reported.
    virtual void Close(uint16_t client) = 0;
};

// Seconds on any steady scale; tests give a manual clock.
using ServerClock = std::function<double()>;
using ServerLog = std::function<void(const std::string&)>;

}  // namespace GameServer
