/*
 * Answers requests from a table of in-process handlers keyed by lower-case host, the form
 * Url::Parse also gives. Send only queues the work; the lookup happens when the queue runs it, so
 * a handler registered or removed in between counts. The table has no lock, so changes to it
 * belong on the main thread.
 */
#include "platform/http/LocalTransport.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Dispatcher.h"
#include "platform/http/HttpResponseReader.h"

namespace platform {
namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

LocalTransport::LocalTransport() : handlers(std::make_shared<Table>()) {}

void LocalTransport::Register(const std::string& host, Handler handler) { (*handlers)[Lower(host)] = std::move(handler); }
void LocalTransport::Unregister(const std::string& host) { handlers->erase(Lower(host)); }
bool LocalTransport::Has(const std::string& host) const { return handlers->count(Lower(host)) > 0; }

bool LocalTransport::Serves(const Url& url) const { return url.scheme == SCHEME; }

void LocalTransport::Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) {
    // The job holds its own request, url and table, because the caller's references and this
    // transport may be gone when it runs.
    engine::MainThreadDispatcher::Post([table = handlers, request, url, done = std::move(done)] {
        auto it = table->find(url.host);
        if (it == table->end() || !it->second) {
            done(HttpResponse::Failure(HttpErrorKind::Connect, "no local service at " + url.host));
            return;
        }
        // A copy: the handler may re-register its own host while it runs.
        Handler handler = it->second;
        done(LimitAndParse(handler(request, url), request));
    });
}

}  // namespace platform
