#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute address "scheme://[user@]host[:port][/path][?query]"; the fragment is dropped.
// Scheme and host are kept in lower case.
struct Url {
    std::string scheme;
    std::string userInfo;
    std::string host;    // IPv6 literals keep their brackets
    int port = 0;        // 0: the scheme's default
    std::string path;    // always begins with '/'
    std::string query;   // without the '?'

    // Refuses spaces and control characters anywhere, a missing host and a bad port.
    static std::optional<Url> Parse(std::string_view text, std::string* whyNot = nullptr);

    // The port, or the scheme's default (80 for http, 443 for https, else 0).
    int EffectivePort() const;
    // Same scheme, host and port.
    bool SameOrigin(const Url& other) const;
    // Path plus "?query" when there is one.
    std::string Target() const;
    // "scheme://host[:port]/path": no user info, no query, so no secret reaches a log.
    std::string ForLog() const;
};

// Joins a base address and a path with exactly one '/' between them.
std::string JoinUrl(std::string_view base, std::string_view path);

}  // namespace platform
