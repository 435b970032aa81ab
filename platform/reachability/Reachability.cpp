/*
 * Keeps one network status for a watched host and announces its changes. A frame hook, Watch and
 * clearing a forced status all lead to Check, which turns the probe's answer into a status and
 * passes it to Change, the one place where the status is written and the event raised. A forced
 * status takes the place of the probe until it is cleared. HasRoute is the default probe and asks
 * the system's routing instead of talking to the host.
 */
#include "platform/reachability/Reachability.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace platform {

namespace {
// The digits of an address's port; 0 (the caller's default) for anything else, also out of range.
int PortOf(const std::string& text) {
    int port = 0;
    // The whole text must be digits that fit an int: "80x" stops early and gives 0. A number such
    // as 70000 does pass here; WatchAddress checks the port range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size() ? port : 0;
}
}  // namespace

const char* NetworkStatusName(NetworkStatus status) {
    switch (status) {
        case NetworkStatus::PendingCheck: return "PendingCheck";
        case NetworkStatus::NoDNSConnection: return "NoDNSConnection";
        case NetworkStatus::WalledGarden: return "WalledGarden";
        case NetworkStatus::Connected: return "Connected";
    }
    return "?";
}

Reachability& Reachability::Current() { return engine::Engine::Current().Local<Reachability>(); }

Reachability::Reachability() {
    // Without an engine there is no frame hook, so checks happen only when a caller asks for one.
    if (!engine::Engine::Exists()) return;
    hook = engine::ScopedConnection(engine::Engine::Current().AddHook(engine::FramePhase::PreUpdate, [this] {
        // With no host or with a forced status there is nothing to probe, so the frame does no
        // work here.
        if (host.empty() || forcedStatus) return;
        double now = engine::Time::UnscaledTime();
        if (now < nextPoll) return;
        Check();
    }).Link());
}

void Reachability::Watch(std::string h, int p) {
    host = std::move(h);
    port = p;
    // While a status is forced this only stores the new host; it is probed once the force is
    // cleared.
    Check();
}

void Reachability::WatchAddress(const std::string& url) {
    auto scheme = url.find("://");
    if (url.empty() || scheme == std::string::npos || url.compare(0, scheme, "local") == 0) {
        Watch("", 0);
        return;
    }
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // User info must go before the port is looked for, since "u:p@h" has a colon that doesn't
    // start a port.
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    int p = url.compare(0, scheme, "https") == 0 ? 443 : 80;
    std::string h = rest;
    // An IPv6 literal has colons of its own, so its brackets mark where the host ends. For
    // "[::1]:8080", close is 4, the host is the 3 characters "::1" and the port text starts at
    // index 6.
    if (!rest.empty() && rest[0] == '[') {
        auto close = rest.find(']');
        h = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (close != std::string::npos && close + 1 < rest.size() && rest[close + 1] == ':')
            p = PortOf(rest.substr(close + 2));
    } else if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        h = rest.substr(0, colon);
        p = PortOf(rest.substr(colon + 1));
    }
    Watch(h, p > 0 && p < 65536 ? p : 80);
}

void Reachability::SetStatus(std::optional<NetworkStatus> forced) {
    // Stored before Check runs, because Check returns early while it holds a value.
    forcedStatus = forced;
    if (forced) Change(*forced);
    else Check();
}

void Reachability::Check() {
    // Set on each check, not only polled ones, so a direct call also restarts the interval: a
    // check at 10.0 s puts the next poll at 13.0 s.
    if (engine::Engine::Exists()) nextPoll = engine::Time::UnscaledTime() + POLL_SECONDS;
    if (forcedStatus) return;
    if (host.empty()) {
        Change(NetworkStatus::Connected);
        return;
    }
    // An empty probe function counts as no route.
    Change(probe && probe(host, port) ? NetworkStatus::Connected : NetworkStatus::NoDNSConnection);
}

void Reachability::Change(NetworkStatus next) {
    if (next == status) return;
    // Written before the event, so a handler that reads Status() sees the new value, and a nested
    // Change compares against it.
    status = next;
    engine::Log::Info(std::string("[Reachability] ") + NetworkStatusName(next));
    StatusChanged.Invoke(next);
}

bool Reachability::HasRoute(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;
    bool route = false;
    // Tries the resolved addresses in turn and stops at the first that connects, so a host with
    // IPv6 and IPv4 addresses needs a route for only one of them.
    for (addrinfo* a = found; a && !route; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // A datagram connect only picks a route; nothing leaves the machine.
        route = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return route;
}

}  // namespace platform
