// game_server: rooms for friend matches, one thread, many rooms.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>

#include "platform/backend/TicketKeyFile.h"
#include "servers/game/AsioGameServer.h"

namespace {

// The exit status 2 marks a command line that could not be read, apart from the 1 that main
// returns for a missing key or a server that did not start.
int Usage() {
    std::cerr << "usage: game_server [--bind ADDRESS] [--tcp-port N] [--udp-port N] [--ticket-key-file FILE]\n"
                 "                   [--max-players N] [--quiet]\n"
                 "  --bind defaults to 127.0.0.1; port 0 (the default) picks a free port; both are printed.\n"
                 "  The ticket key file (mode 0600) is the backend's; it can also come from\n"
                 "  BACKEND_TICKET_KEY_FILE. Without a key no player is let in.\n";
    return 2;
}

// Accepts the text only when stoi uses all of it and the value lies in [low, high]: "80x" stops
// after 2 of 3 characters and gives false. Empty or overflowing text makes stoi throw, which also
// ends as false. The value is stored before the range check, so out means nothing after a false.
bool Number(const std::string& text, int low, int high, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size() && out >= low && out <= high;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string bind = "127.0.0.1", keyFile;
    int tcpPort = 0, udpPort = 0, maxPlayers = 1000;
    bool quiet = false;
    // Read before the arguments, so --ticket-key-file replaces the path from the environment.
    if (const char* env = std::getenv("BACKEND_TICKET_KEY_FILE")) keyFile = env;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Number stores its result inside the condition, which is why the numeric branches have
        // empty bodies. A rejected number, or an option that lacks its value, matches no later
        // branch and ends in Usage().
        if (a == "--bind" && hasValue) bind = argv[++i];
        else if (a == "--tcp-port" && hasValue && Number(argv[++i], 0, 65535, tcpPort)) {
        } else if (a == "--udp-port" && hasValue && Number(argv[++i], 0, 65535, udpPort)) {
        } else if (a == "--max-players" && hasValue && Number(argv[++i], 1, 65535, maxPlayers)) {
        } else if (a == "--ticket-key-file" && hasValue) keyFile = argv[++i];
        else if (a == "--quiet") quiet = true;
        else return Usage();
    }
    GameServer::ServerOptions options;
    options.maxPlayers = static_cast<size_t>(maxPlayers);
    if (keyFile.empty()) {
        std::cerr << "game_server: no ticket key file (--ticket-key-file or BACKEND_TICKET_KEY_FILE)\n";
        return 1;
    }
    std::string whyNot;
    auto key = platform::ReadTicketKeyFile(keyFile, &whyNot);
    if (!key) {
        std::cerr << "game_server: " << keyFile << ": " << whyNot << "\n";
        return 1;
    }
    options.ticketKey = *key;

    asio::io_context io;
    const auto start = std::chrono::steady_clock::now();
    // Steady time counted from start, so setting the system's wall clock does not shift the
    // time-outs.
    auto clock = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    auto log = [quiet](const std::string& line) {
        if (!quiet) std::cout << "[game_server] " << line << std::endl;
    };
    GameServer::AsioGameServer server(io, options, clock, log);
    if (!server.Start(bind, static_cast<uint16_t>(tcpPort), static_cast<uint16_t>(udpPort), &whyNot)) {
        std::cerr << "game_server: " << whyNot << "\n";
        return 1;
    }
    if (bind != "127.0.0.1" && bind != "::1")
        std::cerr << "game_server: warning: listening on " << bind << ", beyond this machine\n";
    std::cout << "game_server listening on " << bind << " tcp " << server.TcpPort() << " udp " << server.UdpPort() << std::endl;

    asio::steady_timer ticker(io);
    // Each run arms the timer again through the captured references, so tick and ticker must
    // outlive io.run(). Cancelling the wait gives an error code, and the chain ends there.
    std::function<void()> tick = [&] {
        ticker.expires_after(std::chrono::seconds(1));
        ticker.async_wait([&](const asio::error_code& ec) {
            if (ec) return;
            server.Core().Tick();
            tick();
        });
    };
    tick();
    asio::signal_set signals(io, SIGINT, SIGTERM);
    // Armed once, for the first signal. The server is stopped while the loop still runs; io.stop()
    // then makes run() return without waiting for handlers still queued.
    signals.async_wait([&](const asio::error_code& ec, int) {
        if (ec) return;
        std::cout << "game_server: kicking " << server.Core().Clients() << " clients" << std::endl;
        server.Stop();
        ticker.cancel();
        io.stop();
    });
    // The one thread in run() handles the ticks and the signal, so a tick never overlaps the
    // shutdown.
    io.run();
    std::cout << "game_server stopped" << std::endl;
    return 0;
}
