#include <deque>

#include "engine/core/Dispatcher.h"
#include "platform/http/HttpClient.h"
#include "tests/support/EngineFixture.h"

using namespace platform;

namespace {

TEST(UrlTest, ParsesTheParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* query;
    };
    const Case cases[] = {
        {"http://example.com", "http", "example.com", 0, "/", ""},
        {"HTTPS://Api.Example.COM:8443/Questions/Random?x=1#frag", "https", "api.example.com", 8443, "/Questions/Random", "x=1"},
        {"http://127.0.0.1:5000/a/b", "http", "127.0.0.1", 5000, "/a/b", ""},
        {"http://[::1]:8080/x", "http", "[::1]", 8080, "/x", ""},
        {"http://host?q=/y", "http", "host", 0, "/", "q=/y"},
        {"local://questions/questions/random", "local", "questions", 0, "/questions/random", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = Url::Parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->query, c.query);
    }
}

TEST(UrlTest, RefusesMalformedAddresses) {
    for (const char* text : {"", "example.com/x", "://host", "1http://host", "http://", "http://:80/x", "http://h:0",
                             "http://h:70000", "http://h:12a", "http://h/a b", "http://h/\r\nX-Injected: 1", "http://[::1/x"}) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(Url::Parse(text, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(UrlTest, LogFormDropsCredentialsAndQuery) {
    auto url = Url::Parse("https://user:hunter2@host:444/path?token=abc");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->userInfo, "user:hunter2");
    EXPECT_EQ(url->ForLog(), "https://host:444/path");
    EXPECT_EQ(url->Target(), "/path?token=abc");
}

TEST(UrlTest, JoinPutsOneSlashBetween) {
    EXPECT_EQ(JoinUrl("https://q.example", "/questions/random"), "https://q.example/questions/random");
    EXPECT_EQ(JoinUrl("https://q.example/", "/questions/random"), "https://q.example/questions/random");
    EXPECT_EQ(JoinUrl("https://q.example/api//", "questions/random"), "https://q.example/api/questions/random");
}

TEST(HttpHeadersTest, NamesAreCaseInsensitiveAndSetReplaces) {
    HttpHeaders h;
    h.Add("Accept", "a");
    h.Add("accept", "b");
    h.Set("ACCEPT", "c");
    ASSERT_NE(h.Find("accept"), nullptr);
    EXPECT_EQ(*h.Find("Accept"), "c");
    EXPECT_EQ(h.Size(), 1u);
    EXPECT_EQ(h.Find("Missing"), nullptr);
    EXPECT_TRUE(HttpHeaders::IsSensitive("authorization"));
    EXPECT_FALSE(HttpHeaders::IsSensitive("Content-Type"));
}

// Answers each attempt with the next scripted response through the main-thread queue, as a
// real transport does, and notes when each attempt was sent (engine real time).
class ScriptedTransport : public IHttpTransport {
public:
    std::deque<HttpResponse> script;
    std::vector<double> sentAt;
    std::vector<HttpRequest> seen;

    bool Serves(const Url& url) const override { return url.scheme == "http" || url.scheme == "https"; }
    void Send(const HttpRequest& request, const Url&, std::function<void(HttpResponse)> done) override {
        sentAt.push_back(engine::Time::UnscaledTime());
        seen.push_back(request);
        HttpResponse r = script.empty() ? HttpResponse::Status(200, "ok") : script.front();
        if (!script.empty()) script.pop_front();
        engine::MainThreadDispatcher::Post([done, r] { done(r); });
    }
};

class HttpClientTest : public testsupport::EngineTest {
protected:
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<HttpClient> client =
        std::make_shared<HttpClient>(std::vector<std::shared_ptr<IHttpTransport>>{transport});
    std::optional<HttpResponse> result;
    HttpClient::Callback Keep() {
        return [this](const HttpResponse& r) { result = r; };
    }
};

TEST_F(HttpClientTest, RefusesAddressesNoTransportServes) {
    for (const char* url : {"ftp://example.com/x", "file:///etc/passwd", "gopher://h/", "javascript:alert(1)", "",
                            "local://questions/questions/random"}) {
        SCOPED_TRACE(url);
        result.reset();
        client->Get(url, Keep());
        EXPECT_FALSE(result) << "never inside Send";
        Step();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, HttpErrorKind::RefusedUrl);
        EXPECT_EQ(result->attempts, 0);
    }
    EXPECT_TRUE(transport->seen.empty());
    EXPECT_FALSE(log.Contains("passwd")) << "the refused address itself is not logged";
}

TEST_F(HttpClientTest, RetryTable) {
    const auto timeout = HttpResponse::Failure(HttpErrorKind::Timeout, "slow");
    const auto refused = HttpResponse::Failure(HttpErrorKind::Connect, "refused");
    const auto broken = HttpResponse::Failure(HttpErrorKind::Transport, "reset");
    struct Case {
        const char* name;
        std::vector<HttpResponse> script;
        int retries;
        int expectedAttempts;
        int expectedStatus;
        HttpErrorKind expectedError;
    };
    const Case cases[] = {
        {"success at once", {HttpResponse::Status(200, "x")}, 3, 1, 200, HttpErrorKind::None},
        {"404 is final", {HttpResponse::Status(404)}, 3, 1, 404, HttpErrorKind::None},
        {"401 is final", {HttpResponse::Status(401)}, 3, 1, 401, HttpErrorKind::None},
        {"503 then 200", {HttpResponse::Status(503), HttpResponse::Status(200)}, 3, 2, 200, HttpErrorKind::None},
        {"every kind of no answer, then 200", {timeout, refused, broken, HttpResponse::Status(200)}, 3, 4, 200, HttpErrorKind::None},
        {"out of retries", {timeout, timeout, timeout, timeout, HttpResponse::Status(200)}, 3, 4, 0, HttpErrorKind::Timeout},
        {"no retries", {refused, HttpResponse::Status(200)}, 0, 1, 0, HttpErrorKind::Connect},
        {"negative retries mean none", {refused, HttpResponse::Status(200)}, -2, 1, 0, HttpErrorKind::Connect},
        {"too large is final", {HttpResponse::Failure(HttpErrorKind::TooLarge, "big"), HttpResponse::Status(200)}, 3, 1, 0,
         HttpErrorKind::TooLarge},
        {"a refused redirect is final", {HttpResponse::Failure(HttpErrorKind::RefusedRedirect, "away"), HttpResponse::Status(200)},
         3, 1, 0, HttpErrorKind::RefusedRedirect},
        {"aborted is final", {HttpResponse::Failure(HttpErrorKind::Aborted, "quit"), HttpResponse::Status(200)}, 3, 1, 0,
         HttpErrorKind::Aborted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->script.assign(c.script.begin(), c.script.end());
        transport->seen.clear();
        result.reset();
        client->Send(HttpRequest::Get("http://svc/x", HttpPolicy{5, c.retries, 0.5}), Keep());
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 600));
        EXPECT_EQ(result->attempts, c.expectedAttempts);
        EXPECT_EQ(int(transport->seen.size()), c.expectedAttempts);
        EXPECT_EQ(result->status, c.expectedStatus);
        EXPECT_EQ(result->error, c.expectedError);
    }
}

TEST_F(HttpClientTest, ThreeRetriesTwoSecondsApartOnRealTimeEvenWhenPaused) {
    for (int i = 0; i < 4; ++i) transport->script.push_back(HttpResponse::Failure(HttpErrorKind::Timeout, "slow"));
    engine::Time::SetTimeScale(0);  // a banner may have paused the game; network waits go on
    const double start = engine::Time::UnscaledTime();
    client->Send(HttpRequest::Get("https://accounts.example/auth/local", HTTP_POLICY_THREE_RETRIES), Keep());
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 60 * 10));
    ASSERT_EQ(transport->sentAt.size(), 4u);
    for (size_t i = 1; i < transport->sentAt.size(); ++i) {
        const double gap = transport->sentAt[i] - transport->sentAt[i - 1];
        EXPECT_GE(gap, 2.0 - 1e-6);
        EXPECT_LT(gap, 2.0 + 3 * FRAME);
    }
    EXPECT_LT(transport->sentAt[0] - start, 1e-9);
    EXPECT_DOUBLE_EQ(transport->seen[0].timeoutSeconds, 15);
    EXPECT_EQ(result->error, HttpErrorKind::Timeout);
    EXPECT_EQ(log.Count("[HTTP] GET https://accounts.example/auth/local attempt"), 4);
}

TEST_F(HttpClientTest, SecretsNeverReachTheLog) {
    for (int i = 0; i < 2; ++i) transport->script.push_back(HttpResponse::Failure(HttpErrorKind::Connect, "refused"));
    HttpRequest r = HttpRequest::Get("https://user:pa55word@host/users?token=abc123", HttpPolicy{5, 1, 0});
    r.headers.Set("Authorization", "secret-token-value");
    client->Send(r, Keep());
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 60));
    EXPECT_EQ(*transport->seen[0].headers.Find("Authorization"), "secret-token-value");
    ASSERT_FALSE(log.Lines().empty());
    for (const char* secret : {"secret-token-value", "pa55word", "abc123"}) EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(HttpClientTest, RetryOutlivesTheClient) {
    transport->script = {HttpResponse::Status(503), HttpResponse::Status(200, "late")};
    client->Send(HttpRequest::Get("http://svc/x", HttpPolicy{5, 1, 1}), Keep());
    client.reset();
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 120));
    EXPECT_EQ(result->body, "late");
    EXPECT_EQ(result->attempts, 2);
}

TEST_F(HttpClientTest, LocalTransportServesRegisteredHosts) {
    HttpClient local(std::vector<std::shared_ptr<IHttpTransport>>{});
    std::vector<std::string> calls;
    local.Local().Register("Svc", [&](const HttpRequest& req, const Url& url) {
        calls.push_back(std::string(ToString(req.method)) + " " + url.Target() + " " + req.body);
        return HttpResponse::Status(201, "made");
    });
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = "local://svc/items?x=1";
    post.body = "{}";
    local.Send(post, Keep());
    EXPECT_TRUE(calls.empty()) << "the handler runs from the queue, not inside Send";
    Step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 201);
    EXPECT_EQ(result->body, "made");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "POST /items?x=1 {}");

    result.reset();
    local.Get("local://nobody/x", Keep());
    Step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Connect);

    result.reset();
    local.Local().Unregister("svc");
    EXPECT_FALSE(local.Local().Has("svc"));
    local.Get("local://svc/x", Keep());
    Step();
    EXPECT_EQ(result->error, HttpErrorKind::Connect);
}

}  // namespace
