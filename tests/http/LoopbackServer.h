#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct CannedResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool hang = false;  // read the request, never answer (time-outs)
    // Hostile answers.
    size_t fillBytes = 0;                  // 'x' bytes streamed after `body` (huge bodies cost nothing)
    bool declareLength = true;             // false: no Content-Length; the body ends at the close
    bool trickle = false;                  // the whole answer one byte per `trickleSeconds`
    double trickleSeconds = 1.0;
    size_t resetAfterBytes = std::string::npos;  // reset the connection after this many body bytes
    size_t holdAfterBytes = std::string::npos;   // pause after this many body bytes until Release()
};

// `decodedBytes` zero bytes, gzip-compressed (about a thousandth of the size).
std::string GzipOfZeros(size_t decodedBytes);

// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, on its own thread. It answers each
// connection with the next queued response (the last one repeats) and closes it.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    void Enqueue(CannedResponse response);
    int RequestCount() const;
    // Lets a held answer go on.
    void Release();
    // Raw request texts (head and body) in arrival order.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void HandleConnection(int fd);
    // Sleeps in short slices; false when the server stops or the peer left.
    bool Wait(int fd, double seconds);
    bool SendBody(int fd, const CannedResponse& response);

    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> released{false};
    mutable std::mutex mutex;
    std::deque<CannedResponse> queue;
    CannedResponse last;
    std::vector<std::string> requests;
    std::vector<int> held;  // connections of hanging responses, closed at the end
    std::thread thread;
};

}  // namespace testsupport
