#include <cstdlib>
#include <thread>

#include "engine/core/Resources.h"
#include "backend/NetworkController.h"
#include "match/questions/QuestionService.h"
#include "platform/http/HttpResponseReader.h"
#include "tests/backend/FakeNetworkController.h"
#include "platform/questions/LocalQuestionService.h"
#include "platform/questions/QuestionServiceSettings.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

using namespace Norv::VornaOuQuelta::Questions;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Url;
using testsupport::CannedResponse;

namespace {

// The right option is number 2, the text \"3\"; tests recognise this answer by those values.
const char* VALID = R"({"Title":"Quantos lados tem um triângulo?","Answer1":"2","Answer2":"3","Answer3":"4","CorrectAnswerID":2})";

class QuestionServiceTest : public testsupport::HttpTest {
protected:
    // Clears the address variable before each test, so that a value set in the developer's shell
    // cannot redirect a service made by CreateConfigured.
    void SetUp() override {
        HttpTest::SetUp();
        ::unsetenv(platform::QuestionServiceSettings::ENVIRONMENT_VARIABLE);
    }
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>();
    std::vector<Question> received;
    // The callback holds `this`, so it must not run after the fixture is gone. It appends without
    // filtering, so the size of `received` is the number of callbacks.
    std::function<void(const Question&)> Keep() {
        return [this](const Question& q) { received.push_back(q); };
    }
};

TEST_F(QuestionServiceTest, EmbeddedDefaultAnswersFromTheBank) {
    // Seeded before the service exists, so that its first draw is also the first of the sequence
    // replayed below.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(99));
    auto service = QuestionService::CreateConfigured(client);
    EXPECT_EQ(service->RequestUrl(), "local://questions/questions/random");
    for (int i = 0; i < 5; ++i) service->RequestQuestion(Keep());
    EXPECT_TRUE(received.empty()) << "answers come in a frame, not inside the request";
    Step();
    ASSERT_EQ(received.size(), 5u);

    // The same seed picks the same entries of the shipped bank.
    auto bank = nlohmann::json::parse(*engine::Resources::LoadText("questions/bank.json"));
    // The replay matches only while the service makes exactly one Range(0, size) draw per
    // question, in request order. An extra draw anywhere in between would shift the later entries.
    engine::SeededRandom same(99);
    for (const auto& q : received) {
        const auto& entry = bank[size_t(same.Range(0, int(bank.size())))];
        EXPECT_EQ(q.Title, entry["Title"]);
        EXPECT_EQ(q.Answer1, entry["Answer1"]);
        EXPECT_EQ(q.CorrectAnswerID, entry["CorrectAnswerID"]);
        EXPECT_TRUE(IsValidQuestion(q));
    }
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(QuestionServiceTest, ConfiguredAddressIsUsedInsteadOfTheEmbeddedOne) {
    ::setenv(platform::QuestionServiceSettings::ENVIRONMENT_VARIABLE, "https://questions.example/", 1);
    // The variable is needed only during creation: it is unset again before the URL is checked,
    // and it does not leak into other tests.
    auto service = QuestionService::CreateConfigured(client);
    ::unsetenv(platform::QuestionServiceSettings::ENVIRONMENT_VARIABLE);
    // The slash at the end of the configured address must not be doubled when the path is joined
    // on.
    EXPECT_EQ(service->RequestUrl(), "https://questions.example/questions/random");
    // With an address configured, the embedded bank is not registered as a local host at all.
    EXPECT_FALSE(client->Local().Has(platform::LocalQuestionService::HOST));
}

// Over a local handler the retry timing is exact on the manual clock.
TEST_F(QuestionServiceTest, BadAnswersAreRetriedApartAndLogged) {
    // One failure of each kind, by status, by syntax and by value range, and then a good answer.
    std::vector<HttpResponse> script = {
        HttpResponse::Status(404, "<h1>Not found</h1>"),
        HttpResponse::Status(200, "<html>oops</html>"),
        HttpResponse::Status(200, R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":4})"),
        HttpResponse::Status(200, VALID),
    };
    std::vector<double> at;
    client->Local().Register("quiz", [&](const HttpRequest&, const Url& url) {
        EXPECT_EQ(url.path, "/questions/random");
        // The time is stored first, so size() - 1 is the index of this call. Calls beyond the
        // script get its last entry, the valid one.
        at.push_back(engine::Time::UnscaledTime());
        return script[std::min(at.size() - 1, script.size() - 1)];
    });
    // Three retries after the first try make the four attempts seen in the log, at least 1.5 s
    // apart.
    QuestionService service(client, "local://quiz", {3, 1.5, 5});
    bool gaveUp = false;
    service.SetOnGaveUp([&](const std::string&) { gaveUp = true; });
    service.RequestQuestion(Keep());
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }, 60 * 10));
    EXPECT_EQ(received[0].Answer2, "3");
    EXPECT_EQ(received[0].CorrectAnswerID, 2);
    ASSERT_EQ(at.size(), 4u);
    // The tiny tolerance allows for rounding in the time stamps.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 1.5 - 1e-6);
    EXPECT_FALSE(gaveUp);
    EXPECT_TRUE(log.Contains("[Questions] Question request failed (attempt 1/4): HTTP 404"));
    EXPECT_TRUE(log.Contains("[Questions] Question request failed (attempt 2/4): body is not a valid question (not JSON)"));
    EXPECT_TRUE(log.Contains(
        "[Questions] Question request failed (attempt 3/4): body is not a valid question (CorrectAnswerID 4 outside 1-3)"));
    // Longer than the retry delay, so a retry still pending after the success would show up here.
    StepSeconds(5);
    EXPECT_EQ(received.size(), 1u) << "one answer per request";
}

TEST_F(QuestionServiceTest, GivesUpAfterTheLastAttemptWithoutCallingBack) {
    int calls = 0;
    client->Local().Register("quiz", [&](const HttpRequest&, const Url&) {
        ++calls;
        return HttpResponse::Status(500);
    });
    // Two retries, so three calls; both 0.5 s waits fit well inside the 5 s stepped below.
    QuestionService service(client, "local://quiz", {2, 0.5, 5});
    std::vector<std::string> reasons;
    service.SetOnGaveUp([&](const std::string& why) { reasons.push_back(why); });
    service.RequestQuestion(Keep());
    StepSeconds(5);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(received.empty());
    // Comparing the whole vector also proves that the handler ran once and not once per attempt.
    EXPECT_EQ(reasons, std::vector<std::string>{"HTTP 500"});
    EXPECT_TRUE(log.Contains("[Questions] Gave up on a question after 3 attempts: HTTP 500"));
}

TEST_F(QuestionServiceTest, DestroyedServiceDropsItsRequests) {
    int calls = 0;
    client->Local().Register("quiz", [&](const HttpRequest&, const Url&) {
        ++calls;
        // From the third call on the answer would be valid, so a retry that outlived the service
        // would show in both `calls` and `received`.
        return calls <= 2 ? HttpResponse::Status(503) : HttpResponse::Status(200, VALID);
    });
    auto service = std::make_unique<QuestionService>(client, "local://quiz", QuestionServiceOptions{3, 0.5, 5});
    service->RequestQuestion(Keep());
    service->RequestQuestion(Keep());
    Step();  // both first attempts fail and wait to retry
    service.reset();
    // Well past the 0.5 s delay at which both retries would have been due.
    StepSeconds(3);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(calls, 2);
}

// The real transport against a loopback server.
class QuestionServiceOverCurlTest : public QuestionServiceTest {
protected:
    // Every test gets a fresh server on its own port. As a member of the derived class it is
    // destroyed before the inherited client.
    testsupport::LoopbackServer server;
};

TEST_F(QuestionServiceOverCurlTest, ValidAnswerOnTheFirstTry) {
    server.Enqueue({200, VALID, {{"Content-Type", "application/json"}}});
    QuestionService service(client, server.BaseUrl());
    service.RequestQuestion(Keep());
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].Title, "Quantos lados tem um triângulo?");
    // rfind with position 0 is a starts-with test; the headers that follow are left open.
    EXPECT_EQ(server.Requests()[0].rfind("GET /questions/random HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(QuestionServiceOverCurlTest, NotFoundMalformedAndOutOfRangeAreRetriedUntilAValidOne) {
    // The body is a valid question on purpose, with right answer 1 where the real one has 2, so
    // the check on CorrectAnswerID below shows that the status is looked at first.
    server.Enqueue({404, R"({"Title":"looks like a question","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":1})"});
    server.Enqueue({200, "{\"Title\": \"cut off"});
    server.Enqueue({200, R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":0})"});
    server.Enqueue({200, R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":4})"});
    server.Enqueue({200, VALID});
    // Four retries give five attempts, just enough to reach the fifth queued response.
    QuestionService service(client, server.BaseUrl(), {4, 0.2, 2});
    service.RequestQuestion(Keep());
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(server.RequestCount(), 5);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].CorrectAnswerID, 2) << "the 404 body was not taken for a question";
    EXPECT_EQ(log.Count("[Questions] Question request failed"), 4);
    EXPECT_TRUE(log.Contains("(attempt 1/5): HTTP 404"));
    EXPECT_TRUE(log.Contains("(attempt 2/5): body is not a valid question (not JSON)"));
    EXPECT_TRUE(log.Contains("(attempt 3/5): body is not a valid question (CorrectAnswerID 0 outside 1-3)"));
    EXPECT_TRUE(log.Contains("(attempt 4/5): body is not a valid question (CorrectAnswerID 4 outside 1-3)"));
}

TEST_F(QuestionServiceOverCurlTest, SilentServerTimesOutAndGivesUp) {
    // The fourth value is `hang`. One entry serves both attempts, because the server repeats its
    // last response, and a hanging connection is set aside so the next can be accepted.
    server.Enqueue({200, "", {}, true});
    QuestionService service(client, server.BaseUrl(), {1, 0.1, 0.3});
    std::string reason;
    service.SetOnGaveUp([&](const std::string& why) { reason = why; });
    service.RequestQuestion(Keep());
    ASSERT_TRUE(PumpUntil([&] { return !reason.empty(); }));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(server.RequestCount(), 2);
    // Only the prefix is compared; the rest of the message is not pinned.
    EXPECT_EQ(reason.rfind("timeout: ", 0), 0u) << reason;
    EXPECT_TRUE(log.Contains("(attempt 1/2): timeout"));
}

TEST_F(QuestionServiceOverCurlTest, HostileAnswersAreFailedAttemptsThenAValidOneComes) {
    // The same host on another port is another origin. Its request count of 0 at the end proves
    // that the redirect was not followed.
    testsupport::LoopbackServer elsewhere;
    CannedResponse huge;
    huge.fillBytes = 100 << 20;
    // With no Content-Length the client cannot refuse the 100 MiB up front and has to stop while
    // reading.
    huge.declareLength = false;
    server.Enqueue(huge);
    // 64 MiB of zeros travel as roughly 64 KiB, far below the 1 MiB limit, so only counting the
    // decoded bytes catches this one.
    server.Enqueue({200, testsupport::GzipOfZeros(64 << 20), {{"Content-Encoding", "gzip"}}});
    server.Enqueue({302, "", {{"Location", elsewhere.BaseUrl() + "/questions/random?key=abc"}}});
    server.Enqueue({200, VALID});
    QuestionService service(client, server.BaseUrl(), {3, 0.1, 5});
    service.RequestQuestion(Keep());
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }, 20));
    EXPECT_EQ(received[0].CorrectAnswerID, 2);
    EXPECT_TRUE(log.Contains("(attempt 1/4): too large: body over the limit of 1048576 bytes"));
    EXPECT_TRUE(log.Contains("(attempt 2/4): too large: body over the limit of 1048576 bytes"));
    // Cut off before the port, which differs from run to run.
    EXPECT_TRUE(log.Contains("(attempt 3/4): refused redirect: redirect to another origin refused (http://127.0.0.1:"));
    // The refused address carried a query string, and that part must not reach the log.
    EXPECT_FALSE(log.Contains("key=abc"));
    EXPECT_EQ(elsewhere.RequestCount(), 0);
    // The peak stays within one body limit plus the header limit, although the answers were 100
    // and 64 MiB: the excess is never held in memory.
    EXPECT_LE(client->NetworkCounters()->peakBytesHeld.load(), size_t(1 << 20) + platform::HTTP_MAX_HEADER_BYTES);
}

TEST_F(QuestionServiceOverCurlTest, TheBodyLimitIsAnOption) {
    server.Enqueue({200, VALID});
    // No retries, so the first failure is final, and a body limit of 16 bytes, which VALID
    // exceeds. The server declares its length by default, hence the reason about a declared body.
    QuestionService service(client, server.BaseUrl(), {0, 0, 5, 16});
    std::string reason;
    service.SetOnGaveUp([&](const std::string& why) { reason = why; });
    service.RequestQuestion(Keep());
    ASSERT_TRUE(PumpUntil([&] { return !reason.empty(); }));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(reason, "too large: declared body over the limit of 16 bytes");
}

}  // namespace

namespace {
// The backend facade's plain GET, answering from a script through the same limit-and-parse
// step a transport uses.
class ScriptedGet : public testsupport::FakeNetworkController {
public:
    std::vector<HttpResponse> script;
    std::vector<std::string> urls;
    using FakeNetworkController::Get;
    // Answers before it returns, so `done` runs inside the caller's own call. The
    // using-declaration keeps the base's other Get overloads visible, which this override would
    // otherwise hide.
    void Get(HttpRequest request, std::function<void(const HttpResponse&)> done) override {
        urls.push_back(request.url);
        // The URL is already stored, so size() is the number of this call counted from 1. Past the
        // end of the script every call gets a 500.
        HttpResponse answer = urls.size() <= script.size() ? script[urls.size() - 1] : HttpResponse::Status(500, "");
        done(platform::LimitAndParse(std::move(answer), request));
    }
};
}  // namespace

// The game asks through the backend client's GET and keeps its checks and retries there.
TEST_F(QuestionServiceTest, GameServiceGoesThroughTheBackendGetWithItsChecksAndRetries) {
    auto fake = std::make_unique<ScriptedGet>();
    // Taken before ownership moves into the controller; it stays good only while that controller
    // instance lives.
    auto* get = fake.get();
    get->script = {HttpResponse::Status(503, ""), HttpResponse::Status(200, "not json"), HttpResponse::Status(200, VALID)};
    Norv::Backend::NetworkController::SetInstance(std::make_shared<Norv::Backend::NetworkController>(std::move(fake)));
    auto service = QuestionService::CreateConfiguredOverBackend(client);
    // Retries run at once instead of after a delay. Together with the immediate GET, the whole
    // chain of attempts ends inside RequestQuestion and no frame has to be stepped.
    service->SetDelayScheduler([](double, std::function<void()> then) { then(); });
    service->RequestQuestion(Keep());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].CorrectAnswerID, 2);
    ASSERT_EQ(get->urls.size(), 3u);
    EXPECT_EQ(get->urls[0], "local://questions/questions/random");
    EXPECT_TRUE(log.Contains("Question request failed (attempt 1/4): HTTP 503"));
    EXPECT_TRUE(log.Contains("Question request failed (attempt 2/4): body is not a valid question"));

    // A GET that fails every time ends in the gave-up handler, never in silence.
    get->script.clear();
    // The empty script now fails each call, and clearing the URLs restarts both the script index
    // and the count checked below.
    get->urls.clear();
    std::string reason;
    service->SetOnGaveUp([&](const std::string& why) { reason = why; });
    service->RequestQuestion(Keep());
    // The first try and three retries, the same four attempts as in the log lines above.
    EXPECT_EQ(get->urls.size(), 4u);
    EXPECT_EQ(reason, "HTTP 500");
    EXPECT_EQ(received.size(), 1u);
}
