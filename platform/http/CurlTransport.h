#pragma once
#include <memory>
#include <stop_token>

#include "platform/http/HttpResponseReader.h"
#include "platform/http/IHttpTransport.h"

namespace engine {
class TaskPool;
}

namespace platform {

// http:// and https:// through libcurl. Each attempt blocks one worker of a task pool; the
// answer (parsed there when the request has a parser) comes back through the main-thread
// queue. Peers are verified for https. Redirects are followed by hand and only within the
// origin (scheme, host and port), so custom headers never reach another server. Bodies stop
// at the request's limit, counted after decoding. A transfer ends at once, as Aborted, when
// its pool is destroyed or AbortAll() is called.
class CurlTransport : public IHttpTransport {
public:
    // `pool` must outlive the transport; null uses engine::TaskPool::Shared().
    explicit CurlTransport(engine::TaskPool* pool = nullptr);
    ~CurlTransport() override;

    bool Serves(const Url& url) const override;
    void Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) override;

    // Ends the running transfers of this transport and makes later ones fail at once.
    void AbortAll();
    const HttpCounters& Counters() const { return *counters; }

    // One blocking attempt on the calling thread; ends early as Aborted once `stop` is requested.
    static HttpResponse Perform(const HttpRequest& request, const Url& url, std::stop_token stop = {},
                                std::shared_ptr<HttpCounters> counters = nullptr);

private:
    engine::TaskPool* pool;
    std::shared_ptr<HttpCounters> counters = std::make_shared<HttpCounters>();
    std::shared_ptr<std::stop_source> aborting = std::make_shared<std::stop_source>();
};

}  // namespace platform
