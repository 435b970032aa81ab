#pragma once
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/BackendService.h"

namespace httplib {
class Server;
}

namespace platform {

// The service over HTTP(S) on its own threads; several game windows can share it.
class BackendHttpServer {
public:
    explicit BackendHttpServer(std::shared_ptr<BackendService> service);
    ~BackendHttpServer();
    BackendHttpServer(const BackendHttpServer&) = delete;
    BackendHttpServer& operator=(const BackendHttpServer&) = delete;

    // Port 0 picks a free port. With a certificate and key it speaks https only. The bound port,
    // or -1 (the reason in whyNot).
    int Start(const std::string& bind, int port, const std::string& certFile = {}, const std::string& keyFile = {},
              std::string* whyNot = nullptr);
    void Stop();
    int Port() const { return port; }

private:
    std::shared_ptr<BackendService> service;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;
};

}  // namespace platform
