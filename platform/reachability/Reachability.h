#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Connection.h"

namespace platform {

// The device's network status as the platform reports it.
enum class NetworkStatus : int { PendingCheck = 0, NoDNSConnection = 1, WalledGarden = 2, Connected = 3 };
const char* NetworkStatusName(NetworkStatus status);

// Stand-in for the platform's reachability checker: `Connected` while a route to the
// backend's host exists (a UDP socket connected to it, nothing sent), else `NoDNSConnection`.
// With no host (the embedded backend) it is always `Connected`. Polled every POLL_SECONDS of
// real time on the engine's frames; `StatusChanged` fires on every change. One per engine.
class Reachability {
public:
    static constexpr double POLL_SECONDS = 3;
    // True when a route to host:port exists.
    using RouteProbe = std::function<bool(const std::string& host, int port)>;

    static Reachability& Current();

    NetworkStatus Status() const { return status; }
    // The host to watch ("" for none: always connected); checked at once.
    void Watch(std::string host, int port);
    // Watches the host of an address ("http://h:p/..."); local and empty addresses watch none.
    void WatchAddress(const std::string& url);
    // Tests and tools: a status the checker keeps (no probes) until cleared with nullopt.
    void SetStatus(std::optional<NetworkStatus> forced);
    void SetProbe(RouteProbe p) { probe = std::move(p); }
    // Checks now (the poll does this every few seconds).
    void Check();

    engine::Event<NetworkStatus> StatusChanged;

    // A UDP connect to the host's first address: true when the system has a route.
    static bool HasRoute(const std::string& host, int port);

    Reachability();

private:
    void Change(NetworkStatus next);
    NetworkStatus status = NetworkStatus::Connected;
    std::optional<NetworkStatus> forcedStatus;
    std::string host;
    int port = 0;
    RouteProbe probe = &Reachability::HasRoute;
    double nextPoll = 0;
    engine::ScopedConnection hook;
};

}  // namespace platform
