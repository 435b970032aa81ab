#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

#include "servers/game/GameServerCore.h"

namespace GameServer {

// The game server's sockets on one io_context: a TCP acceptor and a UDP socket, each client's
// bytes into the core and its output written without blocking. One thread: whoever runs the
// io_context (the process, or a test polling it between frames).
class AsioGameServer : public IServerLink {
public:
    AsioGameServer(asio::io_context& io, ServerOptions options, ServerClock clock, ServerLog log);
    ~AsioGameServer() override;

    // Port 0 picks a free port. False with the reason when a socket cannot be bound.
    bool Start(const std::string& bindAddress, uint16_t tcpPort, uint16_t udpPort, std::string* whyNot);
    uint16_t TcpPort() const;
    uint16_t UdpPort() const;
    GameServerCore& Core() { return core; }
    // Kicks everyone and closes every socket.
    void Stop();

    void Send(uint16_t client, std::vector<uint8_t> bytes) override;
    size_t Unsent(uint16_t client) const override;
    void Close(uint16_t client) override;

    struct Session;

private:
    void Accept();
    void Read(const std::shared_ptr<Session>& session);
    void ReadDatagrams();

    asio::io_context& io;
    GameServerCore core;
    asio::ip::tcp::acceptor acceptor;
    asio::ip::udp::socket udp;
    asio::ip::udp::endpoint udpFrom;
    std::vector<uint8_t> udpBuffer;
    std::map<uint16_t, std::shared_ptr<Session>> sessions;
    std::shared_ptr<bool> alive;
};

}  // namespace GameServer
