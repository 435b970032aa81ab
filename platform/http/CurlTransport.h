#pragma once
#include "platform/http/IHttpTransport.h"

namespace engine {
class TaskPool;
}

namespace platform {

// http:// and https:// through libcurl. Each attempt blocks one worker of a task pool; the
// answer comes back through the main-thread queue. Peers are verified for https, and
// redirects never leave http/https (nor https for http).
class CurlTransport : public IHttpTransport {
public:
    // `pool` must outlive the transport; null uses engine::TaskPool::Shared().
    explicit CurlTransport(engine::TaskPool* pool = nullptr);

    bool Serves(const Url& url) const override;
    void Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) override;

    // One blocking attempt on the calling thread.
    static HttpResponse Perform(const HttpRequest& request, const Url& url);

private:
    engine::TaskPool* pool;
};

}  // namespace platform
