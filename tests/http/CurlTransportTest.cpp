/*
 * Sends real requests from HttpClient to a small server on the loopback address and checks what
 * comes back: answers, error statuses, refused headers, timeouts and retries. Each test queues a
 * canned response, sends a request with Keep() as its callback, and runs frames through
 * PumpUntil() until the result is there. Callbacks run during those frames, so a test that does
 * not pump never sees its answer.
 */
#include <thread>

#include "platform/http/HttpClient.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

using namespace platform;
using testsupport::CannedResponse;

namespace {

class CurlTest : public testsupport::HttpTest {
protected:
    testsupport::LoopbackServer server;
    HttpClient client;
    // Empty until the callback has run, which is what the tests wait for.
    std::optional<HttpResponse> result;
    std::thread::id calledOn;
    HttpClient::Callback Keep() {
        // Copies the response and notes the thread, so both can be checked after the callback has
        // returned.
        return [this](const HttpResponse& r) {
            result = r;
            calledOn = std::this_thread::get_id();
        };
    }
};

TEST_F(CurlTest, AnswerArrivesOnTheMainThreadDuringAFrame) {
    server.Enqueue({200, R"({"ok":true})", {{"X-Served-By", "loopback"}}});
    client.Get(server.BaseUrl() + "/questions/random?n=1", Keep());
    // The server answers at once; without frames the answer waits in the queue.
    for (int i = 0; i < 5000 && server.RequestCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above lasts about five seconds at least before giving up; this check tells a
    // request that never arrived from an answer that was not delivered.
    ASSERT_EQ(server.RequestCount(), 1);
    // Gives the answer time to come back, so that the empty result below shows it is being held
    // and not just late.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(result);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->body, R"({"ok":true})");
    // Found in lower case here and in the original case below: header names are matched without
    // regard to case.
    ASSERT_NE(result->headers.Find("x-served-by"), nullptr);
    EXPECT_EQ(*result->headers.Find("X-Served-By"), "loopback");
    EXPECT_EQ(result->attempts, 1);
    // rfind with position 0 can match only at the start, so this tests how the request begins.
    EXPECT_EQ(server.Requests()[0].rfind("GET /questions/random?n=1 HTTP/1.1\r\n", 0), 0u);
}

TEST_F(CurlTest, ErrorStatusesComeBackWithTheirBody) {
    server.Enqueue({404, "<html>Not here</html>"});
    client.Get(server.BaseUrl() + "/missing", Keep());
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->Answered());
    // A 404 is an answer but not a success, so callers must check both.
    EXPECT_FALSE(result->Succeeded());
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->body, "<html>Not here</html>");
}

TEST_F(CurlTest, PostSendsBodyAndHeaders) {
    server.Enqueue({201, "{}"});
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = server.BaseUrl() + "/auth/local";
    r.body = R"({"identifier":"a"})";
    r.headers.Set("Content-Type", "application/json");
    r.headers.Set("Authorization", "tok");
    client.Send(r, Keep());
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, 201);
    const std::string seen = server.Requests()[0];
    EXPECT_EQ(seen.rfind("POST /auth/local HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(seen.find("Authorization: tok\r\n"), std::string::npos);
    // The blank line ends the headers; what follows must be the body, unchanged.
    EXPECT_NE(seen.find("\r\n\r\n{\"identifier\":\"a\"}"), std::string::npos);
}

TEST_F(CurlTest, HeaderWithLineBreakIsRefused) {
    HttpRequest r = HttpRequest::Get(server.BaseUrl() + "/x");
    // Sent as it is, the line break would start a second header. The request must fail before
    // anything reaches the server, as the count of zero shows.
    r.headers.Set("Authorization", "tok\r\nX-Evil: 1");
    client.Send(r, Keep());
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->error, HttpErrorKind::Transport);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(CurlTest, SilentServerTimesOut) {
    server.Enqueue({200, "", {}, true});
    client.Send(HttpRequest::Get(server.BaseUrl() + "/slow", HttpPolicy{0.3, 0, 0}), Keep());
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->error, HttpErrorKind::Timeout);
    // No answer arrived, so there is no status to report.
    EXPECT_EQ(result->status, 0);
}

TEST_F(CurlTest, ClosedPortIsAConnectErrorAndIsRetried) {
    int port;
    {
        // Lives only in this block: it lends a port that was free a moment ago and closes it
        // again, so that nothing should be listening there.
        testsupport::LoopbackServer gone;
        port = gone.Port();
    }
    client.Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x", HttpPolicy{2, 2, 0.1}), Keep());
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->error, HttpErrorKind::Connect);
    // The first attempt plus the two retries that the policy allows.
    EXPECT_EQ(result->attempts, 3);
}

}  // namespace
