#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace platform {

// Memory that answers take while they arrive, summed over the transfers of a transport.
struct HttpCounters {
    std::atomic<size_t> bytesHeld{0};      // body and header bytes kept right now
    std::atomic<size_t> peakBytesHeld{0};  // the most bytesHeld ever was
    std::atomic<size_t> bytesReceived{0};  // decoded body bytes that arrived, kept or not
};

// Collects one answer under a request's limits: header lines as they arrive, pieces of the
// decoded body, then the parse step. Knows nothing of sockets, so transports, tests and the
// fuzzers drive the same code. One thread at a time.
class HttpResponseReader {
public:
    explicit HttpResponseReader(size_t maxBodyBytes = HTTP_DEFAULT_MAX_BODY_BYTES,
                                std::shared_ptr<HttpCounters> counters = nullptr);
    ~HttpResponseReader();
    HttpResponseReader(const HttpResponseReader&) = delete;
    HttpResponseReader& operator=(const HttpResponseReader&) = delete;

    // One header line, line break or not; a status line ("HTTP/...") starts a new header
    // set. False once the header block or a declared Content-Length passes the limits.
    bool OnHeaderLine(std::string_view line);
    // A piece of the decoded body. False once the body would pass the limit; the piece that
    // passes it is counted but not kept.
    bool OnBody(std::string_view piece);
    // Body bytes before decoding, as the transport counted them. False when they pass the limit.
    bool OnWireBytes(size_t total);

    bool OverLimit() const { return !limitText.empty(); }
    size_t BytesHeld() const { return held; }

    // The answer: TooLarge when a limit was passed; otherwise status, headers and body, and
    // for a 2xx with a parser the parsed record (or parseError) instead of the body.
    HttpResponse Finish(int status, const HttpBodyParser& parse = nullptr);

private:
    void Hold(size_t bytes);

    size_t maxBody;
    std::shared_ptr<HttpCounters> counters;
    HttpHeaders headers;
    std::string body;
    size_t headerBytes = 0;
    size_t received = 0;
    size_t wire = 0;
    size_t held = 0;
    std::string limitText;
};

// Runs `parse` over a 2xx body of `response`, catching what it throws, and releases the body.
void ParseBody(HttpResponse& response, const HttpBodyParser& parse);

// An answer made in-process under the request's limits: TooLarge for a body over the
// limit, else parsed like one that came over the network.
HttpResponse LimitAndParse(HttpResponse answer, const HttpRequest& request);

// A whole answer from its parts as a transport sees them: `head` holds header lines split
// at '\n', `body` the decoded body, fed in pieces of `pieceBytes`. For tests and fuzzing.
HttpResponse ReadHttpResponse(const HttpRequest& request, int status, std::string_view head, std::string_view body,
                              size_t pieceBytes = 16 * 1024);

}  // namespace platform
