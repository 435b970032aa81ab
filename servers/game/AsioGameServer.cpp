/*
 * Moves bytes between sockets and the core, which makes all the decisions. Accepted connections
 * become sessions keyed by the id the core gives them; Read and ReadDatagrams hand input to the
 * core, and the core answers through Send, Unsent and Close. Each asynchronous handler starts its
 * next operation itself, so the chains run until a socket closes. Output that a socket won't take
 * yet waits in the session's pending buffer, whose size the core reads to find clients that
 * stopped reading.
 */
#include "servers/game/AsioGameServer.h"

namespace GameServer {

namespace {
constexpr size_t READ_BYTES = 64 * 1024;
constexpr size_t MAX_DATAGRAM_BYTES = 65507;
}  // namespace

// Owned jointly by the sessions map and by the handlers still waiting on its socket, so it can
// outlive its map entry and even the server.
struct AsioGameServer::Session : std::enable_shared_from_this<AsioGameServer::Session> {
    explicit Session(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    asio::ip::tcp::socket socket;
    uint16_t id = 0;
    bool open = true;
    bool writeWaiting = false;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(READ_BYTES);
    std::vector<uint8_t> pending;

    // Clears open first, so handlers that still run for this session stop there. Errors are
    // ignored because the peer may already be gone or the socket closed.
    void Shut() {
        open = false;
        asio::error_code ec;
        socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
        socket.close(ec);
    }

    // Writes what the socket takes now; the rest when it can take more.
    void Flush() {
        while (open && !pending.empty()) {
            asio::error_code ec;
            const size_t n = socket.write_some(asio::buffer(pending), ec);
            if (ec == asio::error::would_block || ec == asio::error::try_again) {
                // One wait at a time: output added meanwhile just joins pending and leaves with
                // the same wake-up.
                if (writeWaiting) return;
                writeWaiting = true;
                socket.async_wait(asio::ip::tcp::socket::wait_write, [self = shared_from_this()](const asio::error_code& wec) {
                    self->writeWaiting = false;
                    if (!wec && self->open) self->Flush();
                });
                return;
            }
            if (ec) {
                pending.clear();  // the read side reports the end
                return;
            }
            // A write may be partial: if 400 of 1000 bytes go out, the first 400 are removed and
            // the loop tries the other 600.
            pending.erase(pending.begin(), pending.begin() + long(n));
        }
    }
};

AsioGameServer::AsioGameServer(asio::io_context& io, ServerOptions options, ServerClock clock, ServerLog log)
    : io(io), core(std::move(options), *this, std::move(clock), std::move(log)), acceptor(io), udp(io),
      udpBuffer(MAX_DATAGRAM_BYTES + 1), alive(std::make_shared<bool>(true)) {}

// Handlers may still run after this object is gone. They hold their own copy of the flag and test
// it before they touch any member.
AsioGameServer::~AsioGameServer() {
    *alive = false;
    asio::error_code ec;
    acceptor.close(ec);
    udp.close(ec);
    for (auto& [id, s] : sessions) s->Shut();
}

bool AsioGameServer::Start(const std::string& bindAddress, uint16_t tcpPort, uint16_t udpPort, std::string* whyNot) {
    asio::error_code ec;
    const auto address = asio::ip::make_address(bindAddress, ec);
    // Closes both sockets, so a UDP failure does not leave the TCP port taken. The message is
    // built from ec first, as the closes report into another variable.
    auto fail = [&](const std::string& what) {
        if (whyNot) *whyNot = what + ": " + ec.message();
        asio::error_code ignored;
        acceptor.close(ignored);
        udp.close(ignored);
        return false;
    };
    if (ec) return fail("bind address " + bindAddress);
    const asio::ip::tcp::endpoint tcpEnd(address, tcpPort);
    acceptor.open(tcpEnd.protocol(), ec);
    if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(tcpEnd, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return fail("TCP port " + std::to_string(tcpPort));
    const asio::ip::udp::endpoint udpEnd(address, udpPort);
    udp.open(udpEnd.protocol(), ec);
    if (!ec) udp.bind(udpEnd, ec);
    if (ec) return fail("UDP port " + std::to_string(udpPort));
    Accept();
    ReadDatagrams();
    return true;
}

// Gives the port really bound, which matters after Start with port 0; without a bound socket the
// result is 0.
uint16_t AsioGameServer::TcpPort() const {
    asio::error_code ec;
    return acceptor.local_endpoint(ec).port();
}

uint16_t AsioGameServer::UdpPort() const {
    asio::error_code ec;
    return udp.local_endpoint(ec).port();
}

void AsioGameServer::Accept() {
    acceptor.async_accept([this, alive = alive](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (!*alive || !acceptor.is_open()) return;
        if (!ec) {
            asio::error_code oec;
            socket.set_option(asio::ip::tcp::no_delay(true), oec);
            // Flush relies on this: on a blocking socket write_some would halt the io_context's
            // thread instead of reporting would_block.
            socket.non_blocking(true, oec);
            const auto remote = socket.remote_endpoint(oec);
            auto session = std::make_shared<Session>(std::move(socket));
            // Id 0 means no client, either because the peer's address could not be read or because
            // the core has no free id.
            const uint16_t id = oec ? 0 : core.Open(remote.address().to_string());
            if (id == 0) {
                session->Shut();
            } else {
                session->id = id;
                // Must come before Welcome, whose greeting goes through Send and would be dropped
                // for an id not in the map.
                sessions[id] = session;
                Read(session);
                core.Welcome(id);
            }
        }
        Accept();
    });
}

void AsioGameServer::Read(const std::shared_ptr<Session>& session) {
    session->socket.async_read_some(asio::buffer(session->buffer), [this, alive = alive, session](const asio::error_code& ec, size_t n) {
        if (!*alive || !session->open) return;
        if (ec) {
            session->Shut();
            // Removed before the core is told, so the Close it calls in return finds nothing and
            // does not write to the ended connection.
            sessions.erase(session->id);
            core.Closed(session->id);
            return;
        }
        core.Receive(session->id, std::span<const uint8_t>(session->buffer.data(), n));
        if (session->open) Read(session);
    });
}

void AsioGameServer::ReadDatagrams() {
    udp.async_receive_from(asio::buffer(udpBuffer), udpFrom, [this, alive = alive](const asio::error_code& ec, size_t n) {
        if (!*alive || !udp.is_open()) return;
        // The buffer holds one byte more than the limit, so a datagram that is too long shows up
        // as n = 65508 and is skipped instead of being cut short unnoticed.
        if (!ec && n <= MAX_DATAGRAM_BYTES)
            core.ReceiveDatagram(udpFrom.address().to_string(), udpFrom.port(), std::span<const uint8_t>(udpBuffer.data(), n));
        ReadDatagrams();
    });
}

void AsioGameServer::Send(uint16_t client, std::vector<uint8_t> bytes) {
    auto it = sessions.find(client);
    if (it == sessions.end() || !it->second->open) return;
    auto& s = *it->second;
    s.pending.insert(s.pending.end(), bytes.begin(), bytes.end());
    s.Flush();
}

size_t AsioGameServer::Unsent(uint16_t client) const {
    auto it = sessions.find(client);
    return it == sessions.end() ? 0 : it->second->pending.size();
}

void AsioGameServer::Close(uint16_t client) {
    auto it = sessions.find(client);
    if (it == sessions.end()) return;
    // This copy keeps the session alive after the erase. Flush gets one last try at the output,
    // such as a BYE; what the socket won't take now is lost.
    auto session = it->second;
    sessions.erase(it);
    session->Flush();
    session->Shut();
}

void AsioGameServer::Stop() {
    // Comes first, while the sockets are still open to carry the farewells.
    core.KickAll();
    asio::error_code ec;
    acceptor.close(ec);
    udp.close(ec);
    for (auto& [id, s] : sessions) s->Shut();
    sessions.clear();
}

}  // namespace GameServer
