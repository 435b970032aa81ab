#include "tests/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}
}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 16) != 0 ||
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd);
        throw std::runtime_error("bind/listen failed");
    }
    port = ntohs(addr.sin_port);
    thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping = true;
    thread.join();
    for (int fd : held) ::close(fd);
    ::close(listenFd);
}

void LoopbackServer::Enqueue(CannedResponse response) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(response));
}

int LoopbackServer::RequestCount() const {
    std::lock_guard lock(mutex);
    return int(requests.size());
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void LoopbackServer::Serve() {
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd >= 0) HandleConnection(fd);
    }
}

void LoopbackServer::HandleConnection(int fd) {
    // Read the head, then as much body as Content-Length says.
    std::string text;
    size_t expected = std::string::npos;
    char buf[4096];
    while (!stopping && (expected == std::string::npos || text.size() < expected)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        text.append(buf, size_t(n));
        auto headEnd = text.find("\r\n\r\n");
        if (expected == std::string::npos && headEnd != std::string::npos) {
            size_t bodyLength = 0;
            auto cl = text.find("Content-Length: ");
            if (cl != std::string::npos && cl < headEnd) bodyLength = std::strtoul(text.c_str() + cl + 16, nullptr, 10);
            expected = headEnd + 4 + bodyLength;
        }
    }
    CannedResponse response;
    {
        std::lock_guard lock(mutex);
        requests.push_back(text);
        if (!queue.empty()) {
            last = std::move(queue.front());
            queue.pop_front();
        }
        response = last;
        if (response.hang) {
            held.push_back(fd);
            return;
        }
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "\r\n" + response.body;
    SendAll(fd, out);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace testsupport
