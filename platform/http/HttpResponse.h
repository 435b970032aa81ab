#pragma once
#include <any>
#include <cstddef>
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
    TooLarge,         // the answer passed the body (or header) limit; the transfer was stopped
    RefusedRedirect,  // a redirect to another scheme, host or port, or too many of them
    Aborted,          // the client is shutting down
};
const char* ToString(HttpErrorKind kind);

struct HttpResponse {
    int status = 0;  // 0 without an answer
    std::string body;
    HttpHeaders headers;
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorText;  // detail of the error, for logs
    int attempts = 0;       // set by HttpClient
    // What the request's parser made of a 2xx body; the body itself is then released.
    std::any parsed;
    std::string parseError;  // the parser's reason when it refused the body
    size_t bytesReceived = 0;  // body bytes that arrived, after decoding (even when refused)
    size_t wireBytes = 0;      // body bytes as sent, before decoding

    bool Answered() const { return error == HttpErrorKind::None; }
    template <class T>
    const T* Parsed() const {
        return std::any_cast<T>(&parsed);
    }
    // An answer with a 2xx status.
    bool Succeeded() const { return Answered() && status >= 200 && status < 300; }

    static HttpResponse Status(int status, std::string body = {});
    static HttpResponse Failure(HttpErrorKind kind, std::string text);
};

}  // namespace platform
