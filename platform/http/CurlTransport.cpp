#include "platform/http/CurlTransport.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "engine/core/Dispatcher.h"

namespace platform {
namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Header lines arrive one by one; a status line starts a new response (after a redirect).
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<HttpHeaders*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        headers->Clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        headers->Add(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpErrorKind::Connect;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpErrorKind::RefusedUrl;
        default: return HttpErrorKind::Transport;
    }
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

struct CurlHandle {
    CURL* h = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        if (h) curl_easy_cleanup(h);
    }
};
}  // namespace

CurlTransport::CurlTransport(engine::TaskPool* pool) : pool(pool ? pool : &engine::TaskPool::Shared()) { GlobalInit(); }

bool CurlTransport::Serves(const Url& url) const { return url.scheme == "http" || url.scheme == "https"; }

void CurlTransport::Send(const HttpRequest& request, const Url& url, std::function<void(HttpResponse)> done) {
    pool->Run<HttpResponse>(std::function<HttpResponse()>([request, url] { return Perform(request, url); }),
                            std::function<void(HttpResponse)>(std::move(done)));
}

HttpResponse CurlTransport::Perform(const HttpRequest& request, const Url& url) {
    GlobalInit();
    CurlHandle c;
    if (!c.h) return HttpResponse::Failure(HttpErrorKind::Transport, "curl_easy_init failed");

    for (const auto& [name, value] : request.headers) {
        // A line break would let a value smuggle in further headers.
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty())
            return HttpResponse::Failure(HttpErrorKind::Transport, "header with a line break refused");
        c.headers = curl_slist_append(c.headers, (name + ": " + value).c_str());
    }
    if (!request.body.empty()) c.headers = curl_slist_append(c.headers, "Expect:");

    HttpResponse response;
    const long timeoutMs = std::max(1L, std::lround(request.timeoutSeconds * 1000.0));
    const bool secure = url.scheme == "https";
    curl_easy_setopt(c.h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(c.h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c.h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
    curl_easy_setopt(c.h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c.h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c.h, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(c.h, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.headers);
    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(c.h, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post: curl_easy_setopt(c.h, CURLOPT_POST, 1L); break;
        default: curl_easy_setopt(c.h, CURLOPT_CUSTOMREQUEST, ToString(request.method)); break;
    }
    if (request.method != HttpMethod::Get && (request.method == HttpMethod::Post || !request.body.empty())) {
        curl_easy_setopt(c.h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c.h, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, errorBuffer);
    CURLcode code = curl_easy_perform(c.h);
    if (code != CURLE_OK) {
        std::string text = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        return HttpResponse::Failure(KindOf(code), std::move(text));
    }
    long status = 0;
    curl_easy_getinfo(c.h, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}

}  // namespace platform
