#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/http/IHttpTransport.h"

namespace platform {

// Answers "local://<host>/..." addresses with handlers that services inside the game
// register, so the game can run without a network (embedded question service, ...).
class LocalTransport : public IHttpTransport {
public:
    static constexpr const char* SCHEME = "local";
    // Runs on the main thread; the URL is already parsed.
    using Handler = std::function<HttpResponse(const HttpRequest&, const Url&)>;

    LocalTransport();
    // Replaces an earlier handler of the same host.
    void Register(const std::string& host, Handler handler);
    void Unregister(const std::string& host);
    bool Has(const std::string& host) const;

    bool Serves(const Url& url) const override;
    // The handler runs on the next drain of the main-thread queue; an unknown host answers
    // with a Connect error, like an unreachable server. The request's body limit and parser
    // apply as over the network (the parser runs on the main thread here).
    void Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) override;

private:
    using Table = std::map<std::string, Handler>;
    std::shared_ptr<Table> handlers;  // shared with queued work that outlives the transport
};

}  // namespace platform
