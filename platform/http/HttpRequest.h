#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post, Put, Patch, Delete };
const char* ToString(HttpMethod method);

// Ordered header list; names compare case-insensitively.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;
    // Replaces every header of that name.
    void Set(std::string name, std::string value);
    void Add(std::string name, std::string value);
    // First value of the header, or nullptr.
    const std::string* Find(std::string_view name) const;
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    // Headers whose values are secrets and never reach a log (Authorization, cookies, ...).
    static bool IsSensitive(std::string_view name);

private:
    std::vector<Entry> entries;
};

// Time-out and retry settings of a request. A retry is a fresh attempt after a failed one
// (no answer, or a 5xx status), `retryDelaySeconds` of real time later.
struct HttpPolicy {
    double timeoutSeconds = 10;
    int retries = 0;
    double retryDelaySeconds = 0;
};

// 3 retries 2 s apart, 15 s per attempt: what the account service's REST calls expect.
inline constexpr HttpPolicy HTTP_POLICY_THREE_RETRIES{15, 3, 2};

// Largest answer body a request takes by default, counted after decoding (gzip, deflate).
inline constexpr size_t HTTP_DEFAULT_MAX_BODY_BYTES = 1024 * 1024;
// Largest header block of an answer; not settable.
inline constexpr size_t HTTP_MAX_HEADER_BYTES = 64 * 1024;
// Same-origin redirects followed per attempt.
inline constexpr int HTTP_MAX_REDIRECTS = 5;

// Turns a 2xx body into the record the caller wants, off the main thread for network
// transports (so it must not touch game state). An empty result refuses the body; `whyNot`
// then says why.
using HttpBodyParser = std::function<std::any(std::string_view body, std::string& whyNot)>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 10;  // per attempt
    int retries = 0;             // attempts after the first
    double retryDelaySeconds = 0;
    // A longer answer is stopped as soon as it passes this and fails with TooLarge.
    size_t maxBodyBytes = HTTP_DEFAULT_MAX_BODY_BYTES;
    // When set, a 2xx body is parsed where it arrived and only the record reaches the callback.
    HttpBodyParser parse;

    static HttpRequest Get(std::string url, HttpPolicy policy = {});
    HttpRequest& With(const HttpPolicy& policy);
};

}  // namespace platform
