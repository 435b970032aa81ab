#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Handle to one subscription (an event handler, a data-event observer, a bus handler, a
// frame hook). Copies share the subscription; Disconnect ends it once, from any copy, and is
// safe after the source itself is gone (the source drops its end of the link first).
class Connection {
public:
    Connection() = default;
    // The source hands over how to remove the subscription.
    static Connection Make(std::function<void()> disconnect) {
        Connection c;
        c.state = std::make_shared<State>();
        c.state->disconnect = std::move(disconnect);
        return c;
    }

    bool Connected() const { return state && state->disconnect != nullptr; }
    void Disconnect() {
        if (!state || !state->disconnect) return;
        auto fn = std::move(state->disconnect);
        state->disconnect = nullptr;
        fn();
    }
    // For sources: mark the link dead without calling back (the source is going away or has
    // already removed the subscription).
    void Drop() {
        if (state) state->disconnect = nullptr;
    }

private:
    struct State {
        std::function<void()> disconnect;
    };
    std::shared_ptr<State> state;
};

// Ends its subscription when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : conn(std::move(c)) {}
    ~ScopedConnection() { conn.Disconnect(); }
    ScopedConnection(ScopedConnection&& o) noexcept : conn(std::exchange(o.conn, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            conn.Disconnect();
            conn = std::exchange(o.conn, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool Connected() const { return conn.Connected(); }
    void Disconnect() { conn.Disconnect(); }
    Connection Release() { return std::exchange(conn, {}); }

private:
    Connection conn;
};

// A set of connections released together (a component's, a screen's).
class ConnectionList {
public:
    ConnectionList() = default;
    ~ConnectionList() { DisconnectAll(); }
    ConnectionList(const ConnectionList&) = delete;
    ConnectionList& operator=(const ConnectionList&) = delete;

    void Add(Connection c) {
        // Forget links that ended on their own, so a long-lived owner does not grow.
        if (list.size() >= 16 && list.size() == list.capacity()) {
            std::erase_if(list, [](const Connection& x) { return !x.Connected(); });
        }
        if (c.Connected()) list.push_back(std::move(c));
    }
    void DisconnectAll() {
        // A handler removed here may add connections to this list: take the list first.
        auto doomed = std::move(list);
        list.clear();
        for (auto& c : doomed) c.Disconnect();
    }
    size_t Size() const { return list.size(); }

private:
    std::vector<Connection> list;
};

}  // namespace engine
