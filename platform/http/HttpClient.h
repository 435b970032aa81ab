#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/HttpResponseReader.h"
#include "platform/http/IHttpTransport.h"
#include "platform/http/LocalTransport.h"

namespace platform {

class CurlTransport;

// Runs `then` on the main thread `seconds` from now. The default waits on the engine's real
// time (a routine), so tests on a manual clock skip the wait by stepping frames.
using DelayScheduler = std::function<void(double seconds, std::function<void()> then)>;
DelayScheduler RealTimeDelay();

// Sends requests through the first transport that serves their address, retrying failed
// attempts. Main thread only; every callback arrives on the main thread in a later drain
// of the dispatcher queue, never inside Send.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // An in-process transport for "local://" and libcurl for http and https.
    HttpClient();
    // Exactly these transports, asked in order (tests).
    explicit HttpClient(std::vector<std::shared_ptr<IHttpTransport>> transports);

    // The in-process transport (made on first use when the client was built without one).
    LocalTransport& Local();
    void SetDelayScheduler(DelayScheduler scheduler);
    // Memory the network transport's answers take (null without one).
    const HttpCounters* NetworkCounters() const;

    void Send(HttpRequest request, Callback done);
    void Get(std::string url, Callback done, HttpPolicy policy = {});

    // True for an attempt worth repeating: no answer (time-out, connect, transport) or a 5xx.
    // Answers over the limit and refused redirects are final and logged.
    static bool IsRetryable(const HttpResponse& response);

    // The client the game shares; SetShared(nullptr) makes a fresh default on next use.
    static std::shared_ptr<HttpClient> Shared();
    static void SetShared(std::shared_ptr<HttpClient> client);

private:
    struct Call;
    static void Attempt(std::shared_ptr<Call> call);

    std::vector<std::shared_ptr<IHttpTransport>> transports;
    std::shared_ptr<LocalTransport> local;
    std::shared_ptr<CurlTransport> curl;
    DelayScheduler delay;
};

}  // namespace platform
