#pragma once
#include <string>

#include "platform/http/HttpRequest.h"

namespace platform {

// Why a request got no HTTP answer.
enum class HttpErrorKind {
    None,        // an answer arrived (any status)
    Timeout,     // no complete answer within the time-out
    Connect,     // host unknown or unreachable, connection refused, no local service
    Transport,   // the exchange broke off (TLS, protocol, reset, ...)
    RefusedUrl,  // not an address this client may call; never sent
};
const char* ToString(HttpErrorKind kind);

struct HttpResponse {
    int status = 0;  // 0 without an answer
    std::string body;
    HttpHeaders headers;
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorText;  // detail of the error, for logs
    int attempts = 0;       // set by HttpClient

    bool Answered() const { return error == HttpErrorKind::None; }
    // An answer with a 2xx status.
    bool Succeeded() const { return Answered() && status >= 200 && status < 300; }

    static HttpResponse Status(int status, std::string body = {});
    static HttpResponse Failure(HttpErrorKind kind, std::string text);
};

}  // namespace platform
