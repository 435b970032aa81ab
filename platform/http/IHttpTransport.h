#pragma once
#include <functional>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/Url.h"

namespace platform {

// Carries one attempt of a request. HttpClient picks the first transport that serves the
// address and does the retrying.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual bool Serves(const Url& url) const = 0;
    // `done` runs once on the main thread, from the dispatcher queue, never inside Send.
    virtual void Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) = 0;
};

}  // namespace platform
