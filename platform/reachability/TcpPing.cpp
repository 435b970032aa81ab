/*
 * Times a TCP handshake without blocking the caller. The constructor starts the connect and
 * settles at once what can be settled there; otherwise the owner calls Poll repeatedly until
 * IsDone. Each outcome goes through End, which stores the result and closes the socket.
 */
#include "platform/reachability/TcpPing.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

TcpPing::TcpPing(const std::string& ipv4, int port) : start(std::chrono::steady_clock::now()) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    // Checked before a socket exists; inet_pton takes only a dotted IPv4 literal, so a host name
    // ends as a failure.
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, ipv4.c_str(), &addr.sin_addr) != 1) {
        End(-1);
        return;
    }
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        End(-1);
        return;
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) End(0);
    else if (errno != EINPROGRESS) End(-1);
}

TcpPing::~TcpPing() {
    if (fd >= 0) ::close(fd);
}

void TcpPing::End(int ms) {
    done = true;
    timeMs = ms;
    if (fd >= 0) ::close(fd);
    // Reset so that the destructor doesn't close the same descriptor again.
    fd = -1;
}

void TcpPing::Poll() {
    if (done || fd < 0) return;
    pollfd p{fd, POLLOUT, 0};
    // A zero timeout makes this a plain look at the socket: no event yet means try again on a
    // later call.
    if (::poll(&p, 1, 0) <= 0) return;
    int error = 0;
    socklen_t len = sizeof error;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
    // Writability only says that the connect has ended; SO_ERROR tells whether it succeeded.
    if (error != 0) {
        End(-1);
        return;
    }
    // Measured when Poll notices the end, so a handshake done after 12 ms but polled at 16 ms
    // reads 16.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    End(int(ms));
}

}  // namespace platform
