#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/http/HttpResponseReader.h"

using namespace platform;

namespace {

HttpRequest Limited(size_t maxBody, HttpBodyParser parse = nullptr) {
    HttpRequest r = HttpRequest::Get("http://svc/x");
    r.maxBodyBytes = maxBody;
    r.parse = std::move(parse);
    return r;
}

TEST(HttpResponseReaderTest, LimitsTable) {
    const std::string lotsOfHeaders = [] {
        std::string h;
        while (h.size() <= HTTP_MAX_HEADER_BYTES) h += "X-Filler: " + std::string(100, 'f') + "\r\n";
        return h;
    }();
    struct Case {
        const char* name;
        std::string head;
        std::string body;
        size_t limit;
        HttpErrorKind error;
        const char* errorText;    // part of it
        size_t expectedReceived;  // decoded body bytes that arrived
    };
    const Case cases[] = {
        {"under the limit", "Content-Type: text/plain\r\n", std::string(999, 'a'), 1000, HttpErrorKind::None, "", 999},
        {"exactly at the limit", "", std::string(1000, 'a'), 1000, HttpErrorKind::None, "", 1000},
        {"one byte over, no length declared", "", std::string(1001, 'a'), 1000, HttpErrorKind::TooLarge,
         "body over the limit of 1000 bytes", 1001},
        {"declared over the limit: nothing of the body is read", "content-length: 1001\r\n", std::string(1001, 'a'), 1000,
         HttpErrorKind::TooLarge, "declared body over the limit", 0},
        {"declared length beyond 64 bits", "Content-Length: 99999999999999999999999\r\n", "a", 1000, HttpErrorKind::TooLarge,
         "declared", 0},
        {"unreadable length is left to the transport", "Content-Length: abc\r\n", "a", 1000, HttpErrorKind::None, "", 1},
        {"header block over its limit", lotsOfHeaders, "a", 1000, HttpErrorKind::TooLarge, "header block over the limit", 0},
        {"empty body", "", "", 1000, HttpErrorKind::None, "", 0},
        {"zero limit takes only an empty body", "", "a", 0, HttpErrorKind::TooLarge, "body over the limit of 0 bytes", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto counters = std::make_shared<HttpCounters>();
        HttpResponse r;
        {
            HttpResponseReader reader(c.limit, counters);
            bool going = true;
            std::string_view head = c.head;
            while (going && !head.empty()) {
                auto end = head.find('\n');
                going = reader.OnHeaderLine(head.substr(0, end + 1));
                head.remove_prefix(std::min(head.size(), end + 1));
            }
            // Pieces of 7 bytes: the limit falls inside a piece.
            for (size_t at = 0; going && at < c.body.size(); at += 7) going = reader.OnBody(std::string_view(c.body).substr(at, 7));
            r = reader.Finish(200);
            EXPECT_LE(counters->peakBytesHeld.load(), c.limit + HTTP_MAX_HEADER_BYTES);
        }
        EXPECT_EQ(r.error, c.error);
        EXPECT_NE(r.errorText.find(c.errorText), std::string::npos) << r.errorText;
        EXPECT_EQ(r.bytesReceived, c.expectedReceived);
        EXPECT_EQ(counters->bytesReceived.load(), c.expectedReceived);
        EXPECT_EQ(counters->bytesHeld.load(), 0u) << "a finished reader holds nothing";
        if (c.error == HttpErrorKind::None) {
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, c.body);
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST(HttpResponseReaderTest, StatusLineStartsAFreshHeaderSet) {
    const auto r = ReadHttpResponse(Limited(100), 200, "HTTP/1.1 100 Continue\r\nX-A: 1\r\nHTTP/1.1 200 OK\r\nX-B:  2 \r\nnot a header\r\n", "ok");
    EXPECT_EQ(r.headers.Find("X-A"), nullptr);
    ASSERT_NE(r.headers.Find("x-b"), nullptr);
    EXPECT_EQ(*r.headers.Find("X-B"), "2");
    EXPECT_EQ(r.headers.Size(), 1u);
}

TEST(HttpResponseReaderTest, ParserTable) {
    const HttpBodyParser number = [](std::string_view body, std::string& whyNot) -> std::any {
        if (body == "boom") throw std::runtime_error("parser blew up");
        if (body == "quiet") return {};
        if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos) {
            whyNot = "not a number";
            return {};
        }
        return std::stoi(std::string(body));
    };
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool parsed;
        const char* parseError;
        const char* keptBody;
    };
    const Case cases[] = {
        {"2xx parsed, body released", 200, "42", true, "", ""},
        {"2xx refused with a reason", 201, "4x2", false, "not a number", ""},
        {"2xx refused without a reason", 200, "quiet", false, "refused by the reader", ""},
        {"a throwing parser is a refusal", 200, "boom", false, "parser blew up", ""},
        {"other statuses are not parsed", 404, "<h1>no</h1>", false, "", "<h1>no</h1>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool local : {false, true}) {
            SCOPED_TRACE(local ? "in-process answer" : "network answer");
            const auto r = local ? LimitAndParse(HttpResponse::Status(c.status, c.body), Limited(100, number))
                                 : ReadHttpResponse(Limited(100, number), c.status, "", c.body);
            EXPECT_EQ(r.Parsed<int>() != nullptr, c.parsed);
            if (c.parsed) {
                EXPECT_EQ(*r.Parsed<int>(), 42);
            }
            EXPECT_EQ(r.parseError, c.parseError);
            EXPECT_EQ(r.body, c.keptBody);
            EXPECT_EQ(r.status, c.status);
        }
    }
}

TEST(HttpResponseReaderTest, InProcessAnswersHaveTheSameLimit) {
    const auto over = LimitAndParse(HttpResponse::Status(200, std::string(11, 'a')), Limited(10));
    EXPECT_EQ(over.error, HttpErrorKind::TooLarge);
    EXPECT_TRUE(over.body.empty());
    EXPECT_EQ(over.bytesReceived, 11u);
    const auto failed = LimitAndParse(HttpResponse::Failure(HttpErrorKind::Connect, "x"), Limited(10));
    EXPECT_EQ(failed.error, HttpErrorKind::Connect) << "a failure stays what it was";
}

}  // namespace
