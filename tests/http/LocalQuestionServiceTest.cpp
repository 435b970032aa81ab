#include <cstdlib>

#include "platform/questions/LocalQuestionService.h"
#include "platform/questions/QuestionServiceSettings.h"
#include "tests/support/EngineFixture.h"

using namespace platform;

namespace {

nlohmann::ordered_json SmallBank() {
    auto bank = nlohmann::ordered_json::array();
    for (int i = 0; i < 3; ++i)
        bank.push_back({{"Title", "Q" + std::to_string(i)}, {"Answer1", "a"}, {"Answer2", "b"}, {"Answer3", "c"},
                        {"CorrectAnswerID", i + 1}});
    return bank;
}

// Hands out fixed values and notes the ranges it was asked for.
class ScriptedRandom : public engine::IRandom {
public:
    std::vector<int> values;
    std::vector<std::pair<int, int>> asked;
    int Range(int lo, int hi) override {
        asked.emplace_back(lo, hi);
        int v = values.empty() ? lo : values.front();
        if (!values.empty()) values.erase(values.begin());
        return v;
    }
    float Range(float lo, float) override { return lo; }
};

HttpResponse Get(const LocalQuestionService& service, const std::string& address, HttpMethod method = HttpMethod::Get) {
    HttpRequest r = HttpRequest::Get(address);
    r.method = method;
    return service.Handle(r, *Url::Parse(address));
}

TEST(LocalQuestionServiceTest, PicksWithAUniformRangeOverTheWholeBank) {
    auto random = std::make_shared<ScriptedRandom>();
    random->values = {2, 0, 1, 7};
    LocalQuestionService service(SmallBank(), random);
    std::vector<std::string> titles;
    for (int i = 0; i < 4; ++i) {
        auto r = Get(service, "local://questions/questions/random");
        ASSERT_EQ(r.status, 200);
        titles.push_back(nlohmann::json::parse(r.body)["Title"]);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Q2", "Q0", "Q1", "Q0"})) << "an out-of-range draw falls back to the first";
    for (auto [lo, hi] : random->asked) {
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 3);
    }
}

TEST(LocalQuestionServiceTest, SeededDrawsCoverTheBankEvenly) {
    LocalQuestionService service(SmallBank(), std::make_shared<engine::SeededRandom>(20240601));
    std::map<std::string, int> seen;
    for (int i = 0; i < 1500; ++i) ++seen[nlohmann::json::parse(Get(service, "local://questions/questions/random").body)["Title"]];
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [title, count] : seen) {
        EXPECT_GT(count, 450) << title;
        EXPECT_LT(count, 550) << title;
    }
}

TEST(LocalQuestionServiceTest, ServesBankEntriesVerbatimInTheirMemberOrder) {
    auto random = std::make_shared<ScriptedRandom>();
    random->values = {1};
    LocalQuestionService service(SmallBank(), random);
    auto r = Get(service, "local://questions/questions/random?ignored=1");
    EXPECT_EQ(r.body, R"({"Title":"Q1","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":2})");
    EXPECT_EQ(*r.headers.Find("Content-Type"), "application/json; charset=utf-8");
}

TEST(LocalQuestionServiceTest, OtherPathsMethodsAndAnEmptyBank) {
    LocalQuestionService service(SmallBank());
    EXPECT_EQ(Get(service, "local://questions/questions").status, 404);
    EXPECT_EQ(Get(service, "local://questions/questions/random/").status, 404);
    EXPECT_EQ(Get(service, "local://questions/questions/random", HttpMethod::Post).status, 405);
    LocalQuestionService empty(nlohmann::ordered_json::array());
    EXPECT_EQ(Get(empty, "local://questions/questions/random").status, 503);
    LocalQuestionService notArray(nlohmann::ordered_json{{"Title", "x"}});
    EXPECT_EQ(notArray.Count(), 0u);
}

TEST(LocalQuestionServiceTest, LoadsTheShippedBank) {
    auto service = LocalQuestionService::LoadFromAssets();
    ASSERT_TRUE(service);
    EXPECT_GE(service->Count(), 200u);
    engine::LogCapture log;
    EXPECT_FALSE(LocalQuestionService::LoadFromAssets("questions/none.json"));
    EXPECT_TRUE(log.Contains("[Questions] Question bank not found: questions/none.json"));
}

TEST(QuestionServiceSettingsTest, ResolveTable) {
    using nlohmann::json;
    struct Case {
        const char* name;
        std::optional<json> file;
        const char* env;
        const char* expected;
        const char* logged;
    };
    const Case cases[] = {
        {"shipped default", json{{"QuestionServiceUrl", ""}}, nullptr, "local://questions", nullptr},
        {"no settings file", std::nullopt, nullptr, "local://questions", nullptr},
        {"key missing", json::object(), nullptr, "local://questions", nullptr},
        {"https in the file", json{{"QuestionServiceUrl", "https://q.example/api/"}}, nullptr, "https://q.example/api", nullptr},
        {"environment wins", json{{"QuestionServiceUrl", "https://file.example"}}, "https://env.example", "https://env.example", nullptr},
        {"empty environment forces embedded", json{{"QuestionServiceUrl", "https://file.example"}}, "", "local://questions", nullptr},
        {"plain http is allowed with a warning", std::nullopt, "http://127.0.0.1:8080", "http://127.0.0.1:8080", "plain http"},
        {"other schemes are refused", json{{"QuestionServiceUrl", "file:///etc/passwd"}}, nullptr, "local://questions", "refused"},
        {"not an address", std::nullopt, "questions.example.com", "local://questions", "refused"},
        {"not a text", json{{"QuestionServiceUrl", 42}}, nullptr, "local://questions", "is not a text"},
        {"a query", std::nullopt, "https://q.example/api?key=s3cr3t", "local://questions", "query or a fragment"},
        {"an empty query", std::nullopt, "https://q.example/api?", "local://questions", "query or a fragment"},
        {"a fragment", std::nullopt, "https://q.example/api#s3cr3t", "local://questions", "query or a fragment"},
        {"user and password", json{{"QuestionServiceUrl", "https://bob:s3cr3t@q.example/api"}}, nullptr, "local://questions",
         "user name or password"},
        {"a user alone", std::nullopt, "https://s3cr3t@q.example", "local://questions", "user name or password"},
        {"an empty user", std::nullopt, "http://@q.example:8080", "local://questions", "user name or password"},
        {"an at sign in the path is no user", std::nullopt, "https://q.example/@team", "https://q.example/@team", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(QuestionServiceSettings::Resolve(c.file, c.env), c.expected);
        if (c.logged) EXPECT_TRUE(log.Contains(c.logged));
        else EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(log.Contains("s3cr3t")) << "a refused address is not logged";
    }
    EXPECT_TRUE(QuestionServiceSettings::IsEmbedded("local://questions"));
    EXPECT_FALSE(QuestionServiceSettings::IsEmbedded("https://q.example"));
}

TEST(QuestionServiceSettingsTest, LoadReadsTheShippedFileAndTheEnvironment) {
    ::unsetenv(QuestionServiceSettings::ENVIRONMENT_VARIABLE);
    EXPECT_EQ(QuestionServiceSettings::Load(), "local://questions") << "a fresh checkout plays offline";
    ::setenv(QuestionServiceSettings::ENVIRONMENT_VARIABLE, "https://q.example", 1);
    EXPECT_EQ(QuestionServiceSettings::Load(), "https://q.example");
    ::unsetenv(QuestionServiceSettings::ENVIRONMENT_VARIABLE);
}

}  // namespace
