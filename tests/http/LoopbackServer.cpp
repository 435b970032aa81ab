/*
 * Answers HTTP requests over real sockets on the loopback interface with responses a test has
 * queued, including late, trickled, paused and reset ones. The constructor binds and starts one
 * thread running Serve, which hands each accepted connection to HandleConnection and takes the
 * next only when that returns, so connections are served strictly one after another. The test
 * thread and the server thread share the queue and the recorded requests under the mutex, and two
 * atomic flags that the waiting loops poll. GzipOfZeros needs no server: it builds a small body
 * that inflates to a huge one.
 */
#include "tests/http/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// False when the peer stopped taking data (closed, reset, or stalled for 2 s).
bool SendAll(int fd, std::string_view data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // The 2 s limit starts anew for each chunk, so a slow peer that keeps reading never trips
        // it.
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        // Without MSG_NOSIGNAL a write to a closed connection would raise SIGPIPE and end the
        // whole test process. A partial send is normal; the loop goes on from `sent`.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

void Reset(int fd) {
    // Lingering on with a zero timeout makes close() drop unsent data and send RST instead of FIN,
    // so the client sees a broken connection and not an ordinary end of body.
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}
}  // namespace

namespace {
std::string Deflate(z_stream& z, const std::string& zeros, size_t bytes, int flush) {
    std::string out;
    char buf[1 << 16];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = uInt(bytes);
    // A full output buffer means deflate may have more to give, so it is called again with the
    // same flush value until it leaves room.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        deflate(&z, flush);
        out.append(buf, sizeof buf - z.avail_out);
    } while (z.avail_out == 0);
    return out;
}
}  // namespace

// A full flush resets the compressor and ends on a byte boundary, so after the first
// mebibyte every further one compresses to the same bytes: deflate three, repeat the last,
// and write the trailer for the whole. A gibibyte takes milliseconds, not seconds.
std::string GzipOfZeros(size_t decodedBytes) {
    constexpr size_t MEBIBYTE = 1 << 20;
    const std::string zeros(MEBIBYTE, '\0');
    z_stream z{};
    // Adding 16 to the 15 window bits selects the gzip wrapper instead of the zlib one.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
    std::string out;
    size_t left = decodedBytes;
    std::string repeated;
    // The first piece also carries the gzip header, so the second is the earliest that can repeat,
    // and the third is compared with it to prove that it does. For 5 MiB, three pieces are
    // compressed, two copies are appended and the tail has no input left.
    for (int i = 0; i < 3 && left >= MEBIBYTE; ++i) {
        std::string piece = Deflate(z, zeros, MEBIBYTE, Z_FULL_FLUSH);
        if (i == 2 && piece != repeated) throw std::runtime_error("flushed pieces differ");
        out += piece;
        repeated = std::move(piece);
        left -= MEBIBYTE;
    }
    if (!repeated.empty())
        for (; left >= MEBIBYTE; left -= MEBIBYTE) out += repeated;
    // Z_FINISH is needed even when `left` is 0: it writes the closing block and the 8 trailer
    // bytes (CRC, then length) that are cut off below.
    std::string tail = Deflate(z, zeros, left, Z_FINISH);
    deflateEnd(&z);
    // zlib's trailer covers only what it saw; write the real one.
    tail.resize(tail.size() - 8);
    out += tail;
    uLong crc = crc32(0, nullptr, 0);
    const uLong crcMebibyte = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), uInt(MEBIBYTE));
    // crc32_combine joins the checksums of two neighbouring runs without their data, so a full
    // mebibyte is summed just once. 2.5 MiB takes the ready value twice, then a fresh one for
    // 524288 bytes.
    for (size_t n = decodedBytes; n > 0;) {
        const size_t now = std::min(n, MEBIBYTE);
        const uLong part = now == MEBIBYTE ? crcMebibyte : crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), uInt(now));
        crc = crc32_combine(crc, part, z_off_t(now));
        n -= now;
    }
    // The gzip length field holds the size modulo 2^32, which this cast gives. Both fields go out
    // low byte first: 64 MiB is 0x04000000 and is written as 00 00 00 04.
    const uint32_t size = uint32_t(decodedBytes);
    for (uint32_t v : {uint32_t(crc), size})
        for (int b = 0; b < 4; ++b) out += char((v >> (8 * b)) & 0xff);
    return out;
}

LoopbackServer::LoopbackServer() {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads it back after bind.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // A constructor that throws gets no destructor call, so the failure path closes the socket
    // itself.
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 16) != 0 ||
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd);
        throw std::runtime_error("bind/listen failed");
    }
    port = ntohs(addr.sin_port);
    // Started last, because Serve uses listenFd at once. Clients that connect before the first
    // accept wait in the listen backlog.
    thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    // The flag must be set before the join, or Serve would never return. After the join nobody
    // else touches `held` or listenFd, so they are closed without the lock.
    stopping = true;
    thread.join();
    for (int fd : held) ::close(fd);
    ::close(listenFd);
}

void LoopbackServer::Enqueue(CannedResponse response) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(response));
}

// The flag is never cleared, so one call also lets every later hold of this server pass.
void LoopbackServer::Release() { released = true; }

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
        // The 20 ms timeout bounds how long an idle server takes to notice `stopping`.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd >= 0) HandleConnection(fd);
    }
}

// Owns `fd`: each path closes it, except a hanging response, which hands it to `held`.
void LoopbackServer::HandleConnection(int fd) {
    // Read the head, then as much body as Content-Length says.
    std::string text;
    // npos means the head is not complete yet; afterwards this is the full request length. With
    // the blank line found at 80 and Content-Length 5, it is 80 + 4 + 5 = 89.
    size_t expected = std::string::npos;
    char buf[4096];
    while (!stopping && (expected == std::string::npos || text.size() < expected)) {
        pollfd p{fd, POLLIN, 0};
        // Silence or a closed peer ends the reading, and what has arrived so far is still recorded
        // and answered.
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
        // Recorded before anything is sent, so a test that has its answer also finds the request
        // counted.
        requests.push_back(text);
        if (!queue.empty()) {
            // `last` outlives the queue entry and is reused while the queue is empty. Before the
            // first Enqueue it is a default response: 200 with an empty body.
            last = std::move(queue.front());
            queue.pop_front();
        }
        // A copy, so the slow sending below runs without the lock and Enqueue never waits for it.
        response = last;
        if (response.hang) {
            held.push_back(fd);
            return;
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    if (response.declareLength)
        head += "Content-Length: " + std::to_string(response.body.size() + response.fillBytes) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (response.trickle) {
        // The trickled answer is built in memory, hence the cap of 65536 fill bytes. The reset and
        // hold offsets play no part on this path.
        const std::string whole = head + response.body + std::string(std::min<size_t>(response.fillBytes, 1 << 16), 'x');
        for (size_t i = 0; i < whole.size(); ++i)
            if (!SendAll(fd, std::string_view(whole).substr(i, 1)) || !Wait(fd, response.trickleSeconds)) break;
        ::close(fd);
        return;
    }
    if (!SendAll(fd, head) || !SendBody(fd, response)) {
        Reset(fd);
        return;
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

bool LoopbackServer::Wait(int fd, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char c;
            // Peeking leaves the data in the socket; a result of 0 or an error means the
            // connection is gone.
            if (::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;  // the peer left
        }
    }
    return !stopping;
}

// False stands for both a failed send and a planned reset; the caller resets the connection in
// either case. Offsets count body bytes only, as the head is already out.
bool LoopbackServer::SendBody(int fd, const CannedResponse& response) {
    const std::string block(1 << 16, 'x');
    const size_t total = response.body.size() + response.fillBytes;
    size_t sent = 0;
    // Hides the member of the same name; here it only marks that the pause has been taken.
    bool held = false;
    while (sent < total) {
        if (sent == response.resetAfterBytes) return false;
        if (sent == response.holdAfterBytes && !held) {
            // Held for at most 10 s, then the server goes on by itself.
            for (int i = 0; i < 1000 && !released && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            held = true;
        }
        // Pieces are cut so that `sent` lands exactly on the reset and hold offsets, which the
        // equality tests above rely on. With a 10-byte body, 100000 fill bytes and a hold at 40,
        // the pieces are 10, 30, the pause, 65536 and 34434.
        size_t limit = total;
        if (response.resetAfterBytes > sent) limit = std::min(limit, response.resetAfterBytes);
        if (!held && response.holdAfterBytes > sent) limit = std::min(limit, response.holdAfterBytes);
        std::string_view piece = sent < response.body.size()
                                     ? std::string_view(response.body).substr(sent, std::min(limit, response.body.size()) - sent)
                                     : std::string_view(block).substr(0, std::min(limit - sent, block.size()));
        if (!SendAll(fd, piece)) return false;
        sent += piece.size();
    }
    return true;
}

}  // namespace testsupport
