#pragma once
#include <chrono>
#include <string>

namespace platform {

// A round-trip probe without privileges: the time a TCP connect to addr:port takes.
// Non-blocking; `Poll` advances it. `IsDone` once it connected or failed; `Time` is the
// milliseconds it took, -1 when it failed.
class TcpPing {
public:
    TcpPing(const std::string& ipv4, int port = 53);
    ~TcpPing();
    TcpPing(const TcpPing&) = delete;
    TcpPing& operator=(const TcpPing&) = delete;

    void Poll();
    bool IsDone() const { return done; }
    int Time() const { return timeMs; }

private:
    void End(int ms);
    int fd = -1;
    bool done = false;
    int timeMs = -1;
    std::chrono::steady_clock::time_point start;
};

}  // namespace platform
