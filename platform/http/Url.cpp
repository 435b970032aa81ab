/*
 * Splits an address into its parts and puts parts back together for requests, comparison and logs.
 * Parse gives either a full Url or nullopt with a reason, never a half-filled one. Since it
 * lower-cases scheme and host, the other methods can compare them as plain strings.
 */
#include "platform/http/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
std::optional<Url> Fail(std::string* whyNot, const char* reason) {
    if (whyNot) *whyNot = reason;
    return std::nullopt;
}
}  // namespace

std::optional<Url> Url::Parse(std::string_view text, std::string* whyNot) {
    // Spaces and control characters could split a request line or a header; refuse them.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return Fail(whyNot, "space or control character in address");

    auto colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return Fail(whyNot, "no scheme");
    std::string_view scheme = text.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return Fail(whyNot, "bad scheme");
    for (unsigned char c : scheme)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return Fail(whyNot, "bad scheme");

    Url url;
    url.scheme = Lower(scheme);
    std::string_view rest = text.substr(colon + 3);
    // The fragment goes first, so that a '/', '?' or '@' inside it cannot shift the parts found
    // below.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);

    auto authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    // The last '@' ends the user info, so "a@b@host" gives "a@b" and "host".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        url.userInfo = std::string(authority.substr(0, at));
        authority = authority.substr(at + 1);
    }

    std::string_view host = authority;
    std::string_view port;
    // The colons inside an IPv6 literal must not be taken for the port mark: "[::1]:8080" gives
    // host "[::1]" and port "8080".
    if (!authority.empty() && authority[0] == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return Fail(whyNot, "unclosed IPv6 host");
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return Fail(whyNot, "bad host");
            port = after.substr(1);
        }
    } else if (auto c = authority.rfind(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
    }
    if (host.empty() || host == "[]") return Fail(whyNot, "no host");
    url.host = Lower(host);
    // An empty port, as in "host:", leaves url.port at 0, which means the scheme's default.
    if (!port.empty()) {
        int value = 0;
        // from_chars stops at the first character that is no digit, so "80x" parses as 80 and only
        // the end check refuses it.
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
            return Fail(whyNot, "bad port");
        url.port = value;
    }

    auto q = tail.find('?');
    // Without a '?', q is npos and substr takes the whole tail. A tail of "?x=1" gives path "/"
    // and query "x=1".
    std::string_view path = tail.substr(0, q);
    url.path = path.empty() ? "/" : std::string(path);
    if (url.path[0] != '/') url.path.insert(url.path.begin(), '/');
    if (q != std::string_view::npos) url.query = std::string(tail.substr(q + 1));
    return url;
}

int Url::EffectivePort() const {
    if (port) return port;
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return 0;
}

// Compares effective ports, so an http address with port 80 written out matches one without it.
// User info plays no part.
bool Url::SameOrigin(const Url& other) const {
    return scheme == other.scheme && host == other.host && EffectivePort() == other.EffectivePort();
}

std::string Url::Target() const { return query.empty() ? path : path + "?" + query; }

std::string Url::ForLog() const {
    std::string s = scheme + "://" + host;
    if (port) s += ":" + std::to_string(port);
    return s + path;
}

// An empty path still gets the slash: "base/" and "" give "base/".
std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string out(base);
    out += '/';
    out += path;
    return out;
}

}  // namespace platform
