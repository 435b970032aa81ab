#include "platform/backend/BackendHttpServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/Log.h"
#include "platform/backend/BackendHttpDoor.h"

namespace platform {

BackendHttpServer::BackendHttpServer(std::shared_ptr<BackendService> s) : service(std::move(s)) {}

BackendHttpServer::~BackendHttpServer() { Stop(); }

int BackendHttpServer::Start(const std::string& bind, int wantedPort, const std::string& certFile,
                             const std::string& keyFile, std::string* whyNot) {
    Stop();
    if (certFile.empty() != keyFile.empty()) {
        if (whyNot) *whyNot = "a certificate needs its key and a key its certificate";
        return -1;
    }
    if (!certFile.empty()) server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    else server = std::make_unique<httplib::Server>();
    if (!server->is_valid()) {
        if (whyNot) *whyNot = "the certificate or key did not load";
        server.reset();
        return -1;
    }
    // Bodies a little over the limit reach the service, which refuses them itself; far larger
    // ones are stopped here, with the same kind of answer.
    server->set_payload_max_length(4 * BACKEND_MAX_BODY_BYTES);
    server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        int code = res.status == 413 ? BACKEND_REQUEST_TOO_LARGE : BACKEND_INVALID_REQUEST;
        nlohmann::json body = {{"error", {{"errorCode", code}, {"errorMessage", "request refused"}}}};
        res.set_content(body.dump(), "application/json");
    });
    // A kept-alive connection holds its worker, so the pool is sized for many game windows.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Small answers go out at once instead of waiting for the peer's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    auto handler = [svc = service](const httplib::Request& req, httplib::Response& res) {
        BackendAnswer answer = BackendHttpDoor::Answer(*svc, req.method, req.path, req.get_header_value("Authorization"), req.body);
        res.status = answer.httpStatus;
        res.set_content(answer.Text(), "application/json");
    };
    server->Post(R"(/.*)", handler);
    server->Get(R"(/images/.*)", [](const httplib::Request& req, httplib::Response& res) {
        auto picture = BackendHttpDoor::Picture(req.path);
        if (!picture) {
            res.status = 404;
            res.set_content("{}", "application/json");
            return;
        }
        res.set_content(*picture, "image/png");
    });
    server->Get(R"(/.*)", handler);
    port = wantedPort == 0 ? server->bind_to_any_port(bind) : (server->bind_to_port(bind, wantedPort) ? wantedPort : -1);
    if (port < 0) {
        if (whyNot) *whyNot = "could not bind " + bind + ":" + std::to_string(wantedPort);
        server.reset();
        return -1;
    }
    thread = std::thread([srv = server.get()] { srv->listen_after_bind(); });
    // A stop before the loop runs would be lost; wait (bounded) until it listens.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void BackendHttpServer::Stop() {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
    server.reset();
    port = -1;
}

}  // namespace platform
