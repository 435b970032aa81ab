/*
 * Builds the plain values that the client and its transports exchange: verb and error names,
 * header lists, requests and responses. The names go into log lines, and the verb is also what
 * curl sends for methods other than GET and POST.
 */
#include "platform/http/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/http/HttpResponse.h"

namespace platform {
namespace {
// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 give where char is signed. Sizes are compared first, so std::equal never reads
// past `b`.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Patch: return "PATCH";
        case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enum, for instance from a cast.
    return "GET";
}

const char* ToString(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None: return "none";
        case HttpErrorKind::Timeout: return "timeout";
        case HttpErrorKind::Connect: return "connect";
        case HttpErrorKind::Transport: return "transport";
        case HttpErrorKind::RefusedUrl: return "refused URL";
        case HttpErrorKind::TooLarge: return "too large";
        case HttpErrorKind::RefusedRedirect: return "refused redirect";
        case HttpErrorKind::Aborted: return "aborted";
    }
    return "none";
}

void HttpHeaders::Set(std::string name, std::string value) {
    // Must run before `name` is moved from below. A replaced header moves to the end of the list:
    // setting A in A, B gives B, A.
    std::erase_if(entries, [&](const Entry& e) { return SameName(e.first, name); });
    entries.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Add(std::string name, std::string value) { entries.emplace_back(std::move(name), std::move(value)); }

const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& e : entries)
        if (SameName(e.first, name)) return &e.second;
    return nullptr;
}

bool HttpHeaders::IsSensitive(std::string_view name) {
    for (std::string_view secret : {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie", "X-Api-Key"})
        if (SameName(name, secret)) return true;
    return false;
}

HttpRequest HttpRequest::Get(std::string url, HttpPolicy policy) {
    HttpRequest r;
    r.url = std::move(url);
    r.With(policy);
    return r;
}

// Overwrites the three policy fields and leaves the rest, so call it before adjusting one of them
// by hand.
HttpRequest& HttpRequest::With(const HttpPolicy& policy) {
    timeoutSeconds = policy.timeoutSeconds;
    retries = policy.retries;
    retryDelaySeconds = policy.retryDelaySeconds;
    return *this;
}

// `error` stays None, so even a 500 made here counts as answered.
HttpResponse HttpResponse::Status(int status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// `status` stays 0, so Succeeded() is false for every kind.
HttpResponse HttpResponse::Failure(HttpErrorKind kind, std::string text) {
    HttpResponse r;
    r.error = kind;
    r.errorText = std::move(text);
    return r;
}

}  // namespace platform
