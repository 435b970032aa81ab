// backend_server: the backend service over HTTP(S).
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "engine/core/Resources.h"
#include "platform/backend/BackendHttpServer.h"
#include "platform/backend/TicketKeyFile.h"

namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler;
// main polls it. The volatile makes each pass of that loop read it again.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

int Usage() {
    std::cerr << "usage: backend_server [--port N] [--bind ADDRESS] [--db FILE] [--game-server HOST:TCP:UDP]\n"
                 "                      [--cert FILE --key FILE] [--ticket-key-file FILE]\n"
                 "  --port 0 picks a free port and prints it; --bind defaults to 127.0.0.1;\n"
                 "  --db defaults to backend.sqlite in the working directory.\n"
                 "  The ticket key file (mode 0600) can also come from BACKEND_TICKET_KEY_FILE.\n";
    // Bad arguments exit with 2, while failures during startup exit with 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bind = "127.0.0.1", db = "backend.sqlite", gameServer, cert, key, keyFile;
    int port = 8085;
    // Read before the arguments, so --ticket-key-file overrides the environment.
    if (const char* env = std::getenv("BACKEND_TICKET_KEY_FILE")) keyFile = env;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and steps i past it. When nothing
        // follows it returns false, so a trailing "--db" matches no branch and ends in Usage().
        // The branches with empty bodies have done their work in the condition.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--port" && next(v)) {
            // stoi throws both for text that is not a number and for one too large for int.
            try {
                port = std::stoi(v);
            } catch (...) {
                return Usage();
            }
            if (port < 0 || port > 65535) return Usage();
        } else if (a == "--bind" && next(bind)) {
        } else if (a == "--db" && next(db)) {
        } else if (a == "--game-server" && next(gameServer)) {
        } else if (a == "--cert" && next(cert)) {
        } else if (a == "--key" && next(key)) {
        } else if (a == "--ticket-key-file" && next(keyFile)) {
        } else {
            return Usage();
        }
    }
    // The macro supplies the folder chosen at build time, and the environment variable of the same
    // name is applied after it. Both come before the seed is loaded.
    engine::Resources::SetRoot(GAME_ASSETS_DIR);
    if (const char* assets = std::getenv("GAME_ASSETS_DIR")) engine::Resources::SetRoot(assets);
    std::string whyNot;
    auto seed = platform::BackendSeed::LoadDefault(&whyNot);
    if (!seed) {
        std::cerr << "backend_server: " << whyNot << "\n";
        return 1;
    }
    platform::BackendServiceOptions options;
    options.databasePath = db;
    options.seed = std::move(*seed);
    options.gameServer = gameServer;
    // Without a key file, options.ticketKey keeps its default. A file that was named but cannot be
    // read stops the start instead of being ignored.
    if (!keyFile.empty()) {
        auto ticketKey = platform::ReadTicketKeyFile(keyFile, &whyNot);
        if (!ticketKey) {
            std::cerr << "backend_server: " << whyNot << "\n";
            return 1;
        }
        options.ticketKey = *ticketKey;
    }
    std::shared_ptr<platform::BackendService> service = platform::BackendService::Open(std::move(options), &whyNot);
    if (!service) {
        // Uses db because options has been moved from by this point.
        std::cerr << "backend_server: " << db << ": " << whyNot << "\n";
        return 1;
    }
    platform::BackendHttpServer server(service);
    // The result is the port really in use, or negative on failure. The line printed below shows
    // it rather than port, which may be 0.
    int bound = server.Start(bind, port, cert, key, &whyNot);
    if (bound < 0) {
        std::cerr << "backend_server: " << whyNot << "\n";
        return 1;
    }
    // Only warns, and the server keeps running; loopback addresses are exempt because their
    // traffic stays on this machine.
    if (cert.empty() && bind != "127.0.0.1" && bind != "localhost" && bind != "::1")
        std::cerr << "backend_server: warning: plain http on " << bind << "; session tokens would cross the network in clear\n";
    std::cout << "backend_server listening on " << (cert.empty() ? "http" : "https") << "://" << bind << ":" << bound
              << std::endl;
    // Until these lines run, either signal has its default effect and ends the process at once.
    // Afterwards the loop notices the flag within about 100 ms and Stop() runs on the main thread,
    // outside the handler.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    std::cout << "backend_server stopped" << std::endl;
    return 0;
}
