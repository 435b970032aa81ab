/*
 * Routes each request to a transport, then drives its attempts until one is final. Send picks the
 * first transport that serves the parsed address and packs request, transport, callback and delay
 * into a shared Call; Attempt sends it and either schedules itself again or delivers the last
 * response. Since the Call holds all that a retry needs, replacing the shared client or its
 * scheduler does not disturb requests under way. An address no transport takes is answered through
 * the dispatcher queue, like any other result.
 */
#include "platform/http/HttpClient.h"

#include <mutex>

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/http/CurlTransport.h"

namespace platform {
namespace {
// Both parameters are taken by value so that they live in the coroutine frame; references could
// dangle once the caller returns during the wait.
engine::Routine WaitThen(double seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

// Guards the slot only; callers get their own shared_ptr, so a client in use survives SetShared.
std::mutex g_sharedMutex;
std::shared_ptr<HttpClient>& SharedSlot() {
    static std::shared_ptr<HttpClient> client;
    return client;
}
}  // namespace

DelayScheduler RealTimeDelay() {
    return [](double seconds, std::function<void()> then) {
        // Without an engine nothing drains the queue anyway; keep the order of events.
        if (!engine::Engine::Exists() || seconds <= 0) {
            engine::MainThreadDispatcher::Post(std::move(then));
            return;
        }
        engine::StartRoutine(WaitThen(seconds, std::move(then)));
    };
}

// Kept alive by the callbacks that capture it, across the transfer and any delay between attempts.
struct HttpClient::Call {
    HttpRequest request;
    Url url;
    std::shared_ptr<IHttpTransport> transport;
    Callback done;
    DelayScheduler delay;
    int attempts = 0;
};

HttpClient::HttpClient()
    : local(std::make_shared<LocalTransport>()), curl(std::make_shared<CurlTransport>()), delay(RealTimeDelay()) {
    // Order matters, since Send takes the first transport that serves an address.
    transports.push_back(local);
    transports.push_back(curl);
}

HttpClient::HttpClient(std::vector<std::shared_ptr<IHttpTransport>> list)
    : transports(std::move(list)), delay(RealTimeDelay()) {
    // Remembers the first transport of each known type, for Local() and NetworkCounters(); either
    // pointer stays null if the list has none.
    for (auto& t : transports) {
        if (auto l = std::dynamic_pointer_cast<LocalTransport>(t); l && !local) local = l;
        if (auto c = std::dynamic_pointer_cast<CurlTransport>(t); c && !curl) curl = c;
    }
}

const HttpCounters* HttpClient::NetworkCounters() const { return curl ? &curl->Counters() : nullptr; }

LocalTransport& HttpClient::Local() {
    if (!local) {
        local = std::make_shared<LocalTransport>();
        // Put in front, so it is asked before the transports given at construction.
        transports.insert(transports.begin(), local);
    }
    return *local;
}

// An empty scheduler restores the default. Calls already sent keep the copy they took.
void HttpClient::SetDelayScheduler(DelayScheduler scheduler) { delay = scheduler ? std::move(scheduler) : RealTimeDelay(); }

// Reads the error before the status, as `status` means something only when an answer arrived: 503
// is retried, 404 is not.
bool HttpClient::IsRetryable(const HttpResponse& r) {
    switch (r.error) {
        case HttpErrorKind::Timeout:
        case HttpErrorKind::Connect:
        case HttpErrorKind::Transport: return true;
        case HttpErrorKind::RefusedUrl:
        case HttpErrorKind::TooLarge:
        case HttpErrorKind::RefusedRedirect:
        case HttpErrorKind::Aborted: return false;
        case HttpErrorKind::None: return r.status >= 500 && r.status <= 599;
    }
    return false;
}

std::shared_ptr<HttpClient> HttpClient::Shared() {
    std::lock_guard lock(g_sharedMutex);
    if (!SharedSlot()) SharedSlot() = std::make_shared<HttpClient>();
    return SharedSlot();
}

void HttpClient::SetShared(std::shared_ptr<HttpClient> client) {
    std::lock_guard lock(g_sharedMutex);
    SharedSlot() = std::move(client);
}

void HttpClient::Get(std::string url, Callback done, HttpPolicy policy) {
    Send(HttpRequest::Get(std::move(url), policy), std::move(done));
}

void HttpClient::Send(HttpRequest request, Callback done) {
    auto call = std::make_shared<Call>();
    std::string whyNot;
    auto url = Url::Parse(request.url, &whyNot);
    if (url) {
        for (auto& t : transports)
            if (t->Serves(*url)) {
                call->transport = t;
                break;
            }
        if (!call->transport) whyNot = "no transport for scheme \"" + url->scheme + "\"";
    }
    if (!call->transport) {
        // Only the scheme: the address itself may hold a secret.
        engine::Log::Warning("[HTTP] Refused " + std::string(ToString(request.method)) + " address (" + whyNot + ")");
        HttpResponse refused = HttpResponse::Failure(HttpErrorKind::RefusedUrl, whyNot);
        // Posted, not called directly, so a caller never sees its callback run inside Send. The
        // lambda owns copies because `call` is dropped here.
        engine::MainThreadDispatcher::Post([done = std::move(done), refused] {
            if (done) done(refused);
        });
        return;
    }
    // A negative count would make the total in Attempt zero or less; clamped, there is at least
    // one attempt.
    request.retries = std::max(0, request.retries);
    call->request = std::move(request);
    call->url = std::move(*url);
    call->done = std::move(done);
    call->delay = delay;
    Attempt(std::move(call));
}

void HttpClient::Attempt(std::shared_ptr<Call> call) {
    // Static in effect: the call owns its transport and scheduler, so a retry outlives the client.
    ++call->attempts;
    auto transport = call->transport;
    transport->Send(call->request, call->url, [call](HttpResponse response) {
        response.attempts = call->attempts;
        if (response.error == HttpErrorKind::TooLarge || response.error == HttpErrorKind::RefusedRedirect)
            engine::Log::Warning("[HTTP] " + std::string(ToString(call->request.method)) + " " + call->url.ForLog() +
                                 " stopped: " + response.errorText);
        // With retries = 3 the total is 4: failures of attempts 1 to 3 schedule another, and
        // failure 4 is logged as "4/4" and goes to the caller.
        const int total = call->request.retries + 1;
        // With no retries asked for, the caller reports the failure in its own words.
        if (IsRetryable(response) && total > 1) {
            std::string what = response.Answered() ? "HTTP " + std::to_string(response.status)
                                                   : std::string(ToString(response.error)) + ": " + response.errorText;
            engine::Log::Warning("[HTTP] " + std::string(ToString(call->request.method)) + " " + call->url.ForLog() +
                                 " attempt " + std::to_string(call->attempts) + "/" + std::to_string(total) +
                                 " failed (" + what + ")");
            if (call->attempts < total) {
                // The callback is not run for this attempt, so the caller hears once, about the
                // final one.
                call->delay(call->request.retryDelaySeconds, [call] { Attempt(call); });
                return;
            }
        }
        // Reached by successes, by final errors and by the last failed attempt alike; the caller
        // must check the response.
        if (call->done) call->done(response);
    });
}

}  // namespace platform
