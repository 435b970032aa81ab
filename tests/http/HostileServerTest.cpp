#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/core/Time.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/HttpClient.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

using namespace platform;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;

namespace {

constexpr size_t MIB = 1024 * 1024;
// libcurl hands the body over in pieces of at most this much; one piece may pass the limit.
constexpr size_t PIECE = 64 * 1024;

const std::string& GzipBomb() {
    // 1000 MiB of zeros in about 1 MB, just under the default limit on the wire.
    static const std::string bomb = testsupport::GzipOfZeros(size_t(1000) << 20);
    return bomb;
}

// A client whose only transport is a fresh libcurl one, so its counters see one case.
struct NetClient {
    std::shared_ptr<CurlTransport> curl;
    HttpClient client;
    std::optional<HttpResponse> result;
    explicit NetClient(engine::TaskPool* pool = nullptr)
        : curl(std::make_shared<CurlTransport>(pool)), client(std::vector<std::shared_ptr<IHttpTransport>>{curl}) {}
    void Get(const std::string& url, double timeout = 5, size_t maxBody = HTTP_DEFAULT_MAX_BODY_BYTES,
             HttpHeaders headers = {}) {
        HttpRequest r = HttpRequest::Get(url, HttpPolicy{timeout, 0, 0});
        r.maxBodyBytes = maxBody;
        r.headers = std::move(headers);
        client.Send(std::move(r), [this](const HttpResponse& response) { result = response; });
    }
};

class HostileServerTest : public testsupport::HttpTest {
protected:
    // Real time, bounded: waits for the server's side of things.
    template <class Pred>
    static bool WaitFor(Pred done) {
        for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }
};

TEST_F(HostileServerTest, HostileAnswersStayWithinTheirLimits) {
    struct Case {
        const char* name;
        CannedResponse answer;
        size_t limit;
        double timeout;
        HttpErrorKind error;
        const char* logged;  // nullptr: no "stopped" line
        size_t wireAtMost = std::string::npos;
    };
    CannedResponse bomb{200, GzipBomb(), {{"Content-Encoding", "gzip"}}};
    CannedResponse undeclaredBomb = bomb;
    undeclaredBomb.declareLength = false;
    CannedResponse smallGzip{200, testsupport::GzipOfZeros(1000), {{"Content-Encoding", "gzip"}}};
    CannedResponse gzipOneOver{200, testsupport::GzipOfZeros(1001), {{"Content-Encoding", "gzip"}}};
    CannedResponse declared100MB;
    declared100MB.fillBytes = 100 * MIB;
    CannedResponse undeclared100MB = declared100MB;
    undeclared100MB.declareLength = false;
    CannedResponse manyHeaders;
    for (int i = 0; i < 2000; ++i) manyHeaders.headers.emplace_back("X-Filler-" + std::to_string(i), std::string(40, 'h'));
    CannedResponse reset;
    reset.fillBytes = 200000;
    reset.resetAfterBytes = 5000;
    CannedResponse slowLoris{200, R"({"Title":"x"})"};
    slowLoris.trickle = true;

    const Case cases[] = {
        {"100 MB declared", declared100MB, MIB, 5, HttpErrorKind::TooLarge, "stopped: declared body over the limit of 1048576 bytes"},
        {"100 MB without a length", undeclared100MB, MIB, 5, HttpErrorKind::TooLarge, "stopped: body over the limit of 1048576 bytes"},
        // Stopped by what it decodes to, long before the wire limit.
        {"gzip bomb: 1 MB that decodes to 1000 MiB", bomb, MIB, 5, HttpErrorKind::TooLarge,
         "stopped: body over the limit of 1048576 bytes", PIECE},
        {"gzip bomb without a length", undeclaredBomb, MIB, 5, HttpErrorKind::TooLarge,
         "stopped: body over the limit of 1048576 bytes", PIECE},
        {"gzip exactly at a request's own limit", smallGzip, 1000, 5, HttpErrorKind::None, nullptr},
        {"gzip one byte over a request's own limit", gzipOneOver, 1000, 5, HttpErrorKind::TooLarge, "over the limit of 1000 bytes"},
        {"endless headers", manyHeaders, MIB, 5, HttpErrorKind::TooLarge, "stopped: header block over the limit"},
        {"connection reset mid-body", reset, MIB, 5, HttpErrorKind::Transport, nullptr},
        {"one byte a second", slowLoris, MIB, 0.4, HttpErrorKind::Timeout, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Enqueue(c.answer);
        NetClient net;
        log.Clear();
        net.Get(server.BaseUrl() + "/questions/random", c.timeout, c.limit);
        ASSERT_TRUE(PumpUntil([&] { return net.result.has_value(); }, 10));
        const HttpResponse& r = *net.result;
        EXPECT_EQ(r.error, c.error) << r.errorText;
        EXPECT_LE(r.bytesReceived, c.limit + PIECE);
        EXPECT_LE(r.wireBytes, std::min({c.answer.body.size() + c.answer.fillBytes, c.limit + PIECE, c.wireAtMost}));
        const HttpCounters* counters = net.client.NetworkCounters();
        ASSERT_NE(counters, nullptr);
        EXPECT_LE(counters->peakBytesHeld.load(), c.limit + HTTP_MAX_HEADER_BYTES);
        EXPECT_LE(counters->bytesReceived.load(), c.limit + PIECE);
        EXPECT_EQ(counters->bytesHeld.load(), 0u);
        if (c.error == HttpErrorKind::None) {
            EXPECT_EQ(r.body, std::string(1000, '\0'));
        } else {
            EXPECT_TRUE(r.body.empty());
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        } else {
            EXPECT_FALSE(log.Contains("stopped:"));
        }
    }
}

TEST_F(HostileServerTest, FramesKeepRunningWhileAHugeAnswerArrives) {
    LoopbackServer server;
    CannedResponse huge;
    huge.fillBytes = 100 * MIB;
    huge.declareLength = false;
    huge.holdAfterBytes = 512 * 1024;
    server.Enqueue(huge);
    NetClient net;
    net.Get(server.BaseUrl() + "/questions/random", 20);
    const HttpCounters& counters = *net.client.NetworkCounters();
    ASSERT_TRUE(WaitFor([&] { return counters.bytesReceived.load() >= 512 * 1024; }));

    // Mid-transfer: the engine steps on its virtual clock and the answer is not there yet.
    const long before = engine::Time::FrameCount();
    Step(120);
    EXPECT_EQ(engine::Time::FrameCount() - before, 120);
    EXPECT_FALSE(net.result);
    EXPECT_LE(counters.bytesHeld.load(), MIB);

    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return net.result.has_value(); }, 10));
    EXPECT_EQ(net.result->error, HttpErrorKind::TooLarge);
    EXPECT_LE(counters.peakBytesHeld.load(), MIB + HTTP_MAX_HEADER_BYTES);
}

TEST_F(HostileServerTest, ParserRunsOnTheWorkerAndOnlyTheRecordComesBack) {
    LoopbackServer server;
    server.Enqueue({200, "12345"});
    NetClient net;
    std::thread::id parsedOn;
    HttpRequest r = HttpRequest::Get(server.BaseUrl() + "/n");
    r.parse = [&parsedOn](std::string_view body, std::string&) -> std::any {
        parsedOn = std::this_thread::get_id();
        return std::string(body).size();
    };
    net.client.Send(r, [&](const HttpResponse& response) { net.result = response; });
    ASSERT_TRUE(PumpUntil([&] { return net.result.has_value(); }));
    ASSERT_NE(net.result->Parsed<size_t>(), nullptr);
    EXPECT_EQ(*net.result->Parsed<size_t>(), 5u);
    EXPECT_TRUE(net.result->body.empty());
    EXPECT_NE(parsedOn, std::this_thread::get_id());
    EXPECT_NE(parsedOn, std::thread::id());
}

TEST_F(HostileServerTest, RedirectsStayWithinTheOrigin) {
    LoopbackServer server;
    LoopbackServer other;
    other.Enqueue({200, "stolen"});
    const std::string self = server.BaseUrl();
    const std::string port = std::to_string(server.Port());
    struct Case {
        const char* name;
        std::vector<CannedResponse> answers;
        HttpMethod method;
        HttpErrorKind error;
        int requestsHere;
        const char* logged;
    };
    auto to = [](int status, std::string where) { return CannedResponse{status, "", {{"Location", std::move(where)}}}; };
    const Case cases[] = {
        {"another port", {to(302, other.BaseUrl() + "/steal?token=abc")}, HttpMethod::Get, HttpErrorKind::RefusedRedirect, 1,
         "refused (http://127.0.0.1:"},
        {"another host", {to(301, "http://localhost:" + port + "/x?token=abc")}, HttpMethod::Get, HttpErrorKind::RefusedRedirect, 1,
         "refused (http://localhost:"},
        {"another scheme", {to(307, "https://127.0.0.1:" + port + "/x?token=abc")}, HttpMethod::Get,
         HttpErrorKind::RefusedRedirect, 1, "refused (https://127.0.0.1:"},
        {"not an address", {to(302, "http://[::1/x")}, HttpMethod::Get, HttpErrorKind::RefusedRedirect, 1, "unreadable"},
        {"same origin, relative", {to(302, "/next?token=abc"), {200, "here"}}, HttpMethod::Get, HttpErrorKind::None, 2, nullptr},
        {"same origin, absolute", {to(308, self + "/next"), {200, "here"}}, HttpMethod::Get, HttpErrorKind::None, 2,
         nullptr},
        {"a POST told to see other becomes a GET", {to(303, "/done"), {200, "here"}}, HttpMethod::Post, HttpErrorKind::None, 2, nullptr},
        {"a loop", {to(302, "/again")}, HttpMethod::Get, HttpErrorKind::RefusedRedirect, HTTP_MAX_REDIRECTS + 1,
         "more than 5 redirects"},
    };
    int seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& a : c.answers) server.Enqueue(a);
        log.Clear();
        NetClient net;
        HttpRequest r;
        r.method = c.method;
        r.url = self + "/start";
        if (c.method == HttpMethod::Post) r.body = "{}";
        r.headers.Set("X-Api-Key", "k-123");
        net.client.Send(r, [&](const HttpResponse& response) { net.result = response; });
        ASSERT_TRUE(PumpUntil([&] { return net.result.has_value(); }));
        EXPECT_EQ(net.result->error, c.error) << net.result->errorText;
        const auto requests = server.Requests();
        ASSERT_EQ(int(requests.size()) - seen, c.requestsHere);
        for (int i = seen; i < int(requests.size()); ++i) EXPECT_NE(requests[i].find("X-Api-Key: k-123\r\n"), std::string::npos);
        if (c.error == HttpErrorKind::None) {
            EXPECT_EQ(net.result->body, "here");
            if (c.method == HttpMethod::Post) {
                EXPECT_EQ(requests.back().rfind("GET /done HTTP/1.1\r\n", 0), 0u);
            }
        }
        seen = int(requests.size());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        EXPECT_FALSE(log.Contains("token=abc")) << "the query stays out of the log";
        EXPECT_FALSE(log.Contains("k-123"));
    }
    EXPECT_EQ(other.RequestCount(), 0) << "nothing reached the other origin";
}

// Quitting: the pool's destruction ends the transfer in flight and drops the queued one.
TEST_F(HostileServerTest, QuittingDuringATransferReturns) {
    for (bool byTransport : {false, true}) {
        SCOPED_TRACE(byTransport ? "the transport aborts" : "the pool is destroyed");
        LoopbackServer server;
        server.Enqueue({200, "", {}, true});
        auto pool = std::make_unique<engine::TaskPool>(1);
        auto net = std::make_unique<NetClient>(pool.get());
        std::optional<HttpResponse> queued;
        net->Get(server.BaseUrl() + "/first", 60);
        net->client.Get(server.BaseUrl() + "/second", [&](const HttpResponse& r) { queued = r; }, HttpPolicy{60, 0, 0});
        ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 1; }));
        auto keep = net->curl;
        if (byTransport) {
            keep->AbortAll();
            pool->WaitIdle();
        }
        pool.reset();  // returns: the transfer in flight was stopped, not waited for
        ASSERT_TRUE(StepUntil([&] { return net->result.has_value(); }, 5));
        EXPECT_EQ(net->result->error, HttpErrorKind::Aborted);
        if (byTransport) {
            ASSERT_TRUE(queued);
            EXPECT_EQ(queued->error, HttpErrorKind::Aborted) << "later transfers end at once";
        } else {
            EXPECT_FALSE(queued) << "a queued transfer is dropped";
        }
        EXPECT_EQ(server.RequestCount(), 1);
        net.reset();
    }
}

}  // namespace
