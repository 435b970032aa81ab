/*
 * Gathers one HTTP answer piece by piece and refuses it at the first limit it passes. Header
 * lines, wire totals and body pieces all report through limitText: once it is set, the feeding
 * calls return false and Finish gives a TooLarge failure instead of the data. Finish moves headers
 * and body out, so it comes last and once per reader. LimitAndParse applies the body limit and
 * parse step to an answer that is already whole, and ReadHttpResponse drives a reader from plain
 * text.
 */
#include "platform/http/HttpResponseReader.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <exception>

namespace platform {
namespace {
// Line breaks are cut only at the end, so a bare "\r\n" becomes empty and is later skipped for
// lack of a colon.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

bool IsContentLength(std::string_view name) {
    constexpr std::string_view wanted = "content-length";
    if (name.size() != wanted.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != wanted[i]) return false;
    return true;
}

std::string OverText(const char* what, size_t limit) {
    return std::string(what) + " over the limit of " + std::to_string(limit) + " bytes";
}
}  // namespace

HttpResponseReader::HttpResponseReader(size_t maxBodyBytes, std::shared_ptr<HttpCounters> counters)
    : maxBody(maxBodyBytes), counters(std::move(counters)) {}

HttpResponseReader::~HttpResponseReader() {
    // Takes back all that this reader added to the shared sum, including headers dropped by a
    // later status line and a body that Finish moved out.
    if (counters) counters->bytesHeld -= held;
}

void HttpResponseReader::Hold(size_t bytes) {
    held += bytes;
    if (!counters) return;
    // Other transfers may raise the peak at the same time. With now at 700 and peak read as 500, a
    // failed exchange reloads peak; if it is 800 by then, the loop ends without lowering it.
    const size_t now = counters->bytesHeld += bytes;
    size_t peak = counters->peakBytesHeld.load();
    while (now > peak && !counters->peakBytesHeld.compare_exchange_weak(peak, now)) {
    }
}

bool HttpResponseReader::OnHeaderLine(std::string_view line) {
    if (OverLimit()) return false;
    // Counts the raw line, break included. A new status line does not reset it, so all header sets
    // of one answer share one allowance.
    headerBytes += line.size();
    if (headerBytes > HTTP_MAX_HEADER_BYTES) {
        limitText = OverText("header block", HTTP_MAX_HEADER_BYTES);
        return false;
    }
    line = Trim(line);
    if (line.rfind("HTTP/", 0) == 0) {
        headers.Clear();
        return true;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return true;
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    if (name.empty()) return true;
    Hold(name.size() + value.size());
    headers.Add(std::string(name), std::string(value));
    // A declared length over the limit is refused before any of the body comes.
    if (IsContentLength(name)) {
        uint64_t length = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // A value that is no plain number is let through, since OnBody counts the real bytes
        // anyway. One too big for 64 bits is refused as over the limit.
        if ((ec == std::errc() && end == value.data() + value.size() && length > maxBody) || ec == std::errc::result_out_of_range) {
            limitText = "declared " + OverText("body", maxBody);
            return false;
        }
    }
    return true;
}

bool HttpResponseReader::OnBody(std::string_view piece) {
    received += piece.size();
    if (counters) counters->bytesReceived += piece.size();
    if (OverLimit()) return false;
    // body never grows past maxBody, so the subtraction cannot wrap, whereas adding the sizes
    // could. With a limit of 100 and 90 kept, a piece of 20 is refused: body stays at 90 while
    // received goes to 110.
    if (piece.size() > maxBody - body.size()) {
        limitText = OverText("body", maxBody);
        return false;
    }
    body.append(piece);
    Hold(piece.size());
    return true;
}

bool HttpResponseReader::OnWireBytes(size_t total) {
    wire = total;
    if (OverLimit()) return false;
    if (total > maxBody) {
        limitText = OverText("body", maxBody);
        return false;
    }
    return true;
}

HttpResponse HttpResponseReader::Finish(int status, const HttpBodyParser& parse) {
    HttpResponse r;
    if (OverLimit()) {
        r = HttpResponse::Failure(HttpErrorKind::TooLarge, limitText);
    } else {
        r.status = status;
        r.headers = std::move(headers);
        r.body = std::move(body);
        ParseBody(r, parse);
    }
    r.bytesReceived = received;
    r.wireBytes = wire;
    return r;
}

void ParseBody(HttpResponse& r, const HttpBodyParser& parse) {
    if (!parse || !r.Succeeded()) return;
    std::string why;
    try {
        r.parsed = parse(r.body, why);
    } catch (const std::exception& e) {
        r.parsed.reset();
        why = e.what();
    } catch (...) {
        r.parsed.reset();
        why = "the reader failed";
    }
    if (!r.parsed.has_value()) r.parseError = why.empty() ? "refused by the reader" : why;
    // clear() would typically keep the allocation; swapping with an empty string gives the memory
    // back.
    std::string().swap(r.body);
}

HttpResponse LimitAndParse(HttpResponse answer, const HttpRequest& request) {
    if (!answer.Answered()) return answer;
    answer.bytesReceived = answer.wireBytes = answer.body.size();
    if (answer.body.size() > request.maxBodyBytes) {
        HttpResponse refused = HttpResponse::Failure(HttpErrorKind::TooLarge, OverText("body", request.maxBodyBytes));
        refused.bytesReceived = refused.wireBytes = answer.body.size();
        return refused;
    }
    ParseBody(answer, request.parse);
    return answer;
}

HttpResponse ReadHttpResponse(const HttpRequest& request, int status, std::string_view head, std::string_view body,
                              size_t pieceBytes) {
    HttpResponseReader reader(request.maxBodyBytes);
    // With 0, substr would give empty pieces and the body loop would never end.
    if (pieceBytes == 0) pieceBytes = 1;
    bool going = true;
    while (going && !head.empty()) {
        auto end = head.find('\n');
        std::string_view line = head.substr(0, end == std::string_view::npos ? head.size() : end + 1);
        head.remove_prefix(line.size());
        going = reader.OnHeaderLine(line);
    }
    // The result is not needed here: after a refusal the first OnBody counts its piece, returns
    // false and ends the loop.
    if (going) reader.OnWireBytes(body.size());
    while (going && !body.empty()) {
        std::string_view piece = body.substr(0, pieceBytes);
        body.remove_prefix(piece.size());
        going = reader.OnBody(piece);
    }
    return reader.Finish(status, request.parse);
}

}  // namespace platform
