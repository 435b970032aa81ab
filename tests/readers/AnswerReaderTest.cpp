// Damage to what comes from outside the game: the question bank, question answers, the
// player record and the settings.
#include <limits>

#include "backend/Controller.h"
#include "backend/PlayerStruct.h"
#include "match/questions/Question.h"
#include "platform/http/Url.h"
#include "platform/questions/LocalQuestionService.h"
#include "platform/questions/QuestionServiceSettings.h"
#include "tests/readers/ReaderFixture.h"

namespace readertest {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Norv::VornaOuQuelta::Questions::ParseQuestion;
using Norv::VornaOuQuelta::Questions::QuestionFromJson;

// A valid entry from which the bad ones are made by spoiling a single member, so that a refusal
// can be traced to that member.
ordered_json Question(const char* title, int correct = 2) {
    return {{"Title", title}, {"Answer1", "a"}, {"Answer2", "b"}, {"Answer3", "c"}, {"CorrectAnswerID", correct}};
}

// Calls the service's handler directly, with no network in between. The handler wants the request
// and the parsed address, so both are made from the same text.
platform::HttpResponse Serve(const platform::LocalQuestionService& service) {
    const std::string address = "local://questions/questions/random";
    return service.Handle(platform::HttpRequest::Get(address), *platform::Url::Parse(address));
}

// Wraps the question parser as the yes-or-no check that the bank runs on its entries, with the
// reason passed back through why.
bool IsQuestion(const ordered_json& e, std::string* why) { return QuestionFromJson(e, why).has_value(); }

TEST(QuestionBankReaderTest, BadEntriesAreDroppedWhenTheBankLoadsAndTheRestServed) {
    const struct {
        const char* what;
        // A function rather than a value, so each entry is built when its case runs and can be
        // moved into the bank. Copying the deeply nested one would recurse once per level and
        // could exhaust the stack.
        std::function<ordered_json()> entry;
        const char* logged;
    } cases[] = {
        {"nested 200000 deep", [] {
             ordered_json deep = ordered_json::array();
             // Each round wraps the previous value in one more list, moving it in for the same
             // reason.
             for (int i = 0; i < 200000; ++i) deep = ordered_json::array({std::move(deep)});
             ordered_json e = Question("Deep");
             e["Title"] = std::move(deep);
             return e;
         },
         "b.json entry 1: member 'Title' is a list, not a text or a number; question left out"},
        {"a number", [] { return ordered_json(7); }, "entry 1: is a number, not an object"},
        {"title is a number", [] { auto e = Question("x"); e["Title"] = 5; return e; }, "Title is not a text"},
        {"answer missing", [] { auto e = Question("x"); e.erase("Answer3"); return e; }, "missing Answer3"},
        {"blank title", [] { return Question("  "); }, "empty Title"},
        {"answer id huge", [] { auto e = Question("x"); e["CorrectAnswerID"] = ordered_json::parse("18446744073709551615"); return e; },
         "outside 1-3"},
        {"answer id a fraction", [] { auto e = Question("x"); e["CorrectAnswerID"] = 1e300; return e; }, "not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ordered_json bank = ordered_json::array();
        // The good entry comes first, so the damaged one has index 1, which is the number the log
        // lines name.
        bank.push_back(Question("Kept"));
        bank.push_back(c.entry());
        // The capture has to exist before the service does, because the bank is checked and the
        // complaints are logged during construction.
        engine::LogCapture log;
        platform::LocalQuestionService service(std::move(bank), nullptr, IsQuestion, "b.json");
        EXPECT_TRUE(log.Contains(c.logged)) << Lines(log);
        ASSERT_EQ(service.Count(), 1u);
        auto answer = Serve(service);
        EXPECT_EQ(answer.status, 200);
        // Reading the served body back shows that the surviving entry is a complete question, not
        // merely counted.
        auto q = ParseQuestion(answer.body);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->Title, "Kept");
    }
}

TEST(QuestionBankReaderTest, ABankBuiltInMemoryWithBrokenUtf8IsServedWithoutThrowing) {
    // The byte 0xff can't occur in valid UTF-8, and the JSON library's default way of writing text
    // throws on it. No entry check is passed here, so the bad byte gets as far as serving.
    ordered_json bank = ordered_json::array({Question("Kept\xff")});
    platform::LocalQuestionService service(std::move(bank));
    auto answer = Serve(service);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(ParseQuestion(answer.body));
}

TEST(QuestionAnswerReaderTest, HostileBodiesAreRefusedWithAReason) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The two long answer ids are refused for different reasons. 18446744073709551617 is above the
    // unsigned 64-bit maximum, so the JSON library stores it as a floating-point number and it is
    // no integer. 9223372036854775809 still fits an unsigned 64-bit integer, so it gets as far as
    // the check for 1 to 3. The body with the 0xff byte is an ordinary literal because a raw
    // string would keep the escape as plain characters.
    const struct {
        const char* what;
        std::string body;
        const char* reason;
    } cases[] = {
        {"200000 deep", deep, "nested deeper than 64"},
        {"deep inside a member", R"({"Title": )" + std::string(70, '[') + std::string(70, ']') + "}", "nested deeper than 64"},
        {"invalid UTF-8", "{\"Title\": \"\xff\", \"Answer1\": \"a\", \"Answer2\": \"b\", \"Answer3\": \"c\", \"CorrectAnswerID\": 1}",
         "not JSON"},
        {"truncated", R"({"Title": "T", "Answer1": )", "not JSON"},
        {"empty", "", "not JSON"},
        {"answer id 1e300", R"({"Title": "T", "Answer1": "a", "Answer2": "b", "Answer3": "c", "CorrectAnswerID": 1e300})",
         "CorrectAnswerID is not an integer"},
        {"answer id 2^64", R"({"Title": "T", "Answer1": "a", "Answer2": "b", "Answer3": "c", "CorrectAnswerID": 18446744073709551617})",
         "CorrectAnswerID is not an integer"},
        {"answer id 2^63", R"({"Title": "T", "Answer1": "a", "Answer2": "b", "Answer3": "c", "CorrectAnswerID": 9223372036854775809})",
         "outside 1-3"},
        {"title null", R"({"Title": null, "Answer1": "a", "Answer2": "b", "Answer3": "c", "CorrectAnswerID": 1})",
         "Title is not a text"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by the previous one can't satisfy the search.
        std::string why;
        EXPECT_FALSE(ParseQuestion(c.body, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(PlayerRecordReaderTest, MoneyIsCheckedForSignAndRangeAndHeldAtTheEnds) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max(), MIN = std::numeric_limits<int32_t>::min();
    // Numbers beyond 32 bits are held at the end that matches their sign, while a value of the
    // wrong type leaves 0; either way the record is still returned. 18446744073709551615 shows why
    // the sign needs care: cast to a signed 64-bit integer it would turn into -1 instead of the
    // maximum. 12.0 passes silently because it has no fraction. A null money value is logged, but
    // a null name is not.
    const struct {
        const char* text;
        int32_t money;
        const char* logged;  // nullptr: no line
    } cases[] = {
        {R"({"PlayerMoney": 120})", 120, nullptr},
        {R"({"PlayerMoney": -20})", -20, nullptr},
        {R"({"PlayerMoney": 18446744073709551615})", MAX, "PlayerData: member 'PlayerMoney' is out of range"},
        {R"({"PlayerMoney": 9223372036854775808})", MAX, "is out of range"},
        {R"({"PlayerMoney": 9223372036854775807})", MAX, "is out of range"},
        {R"({"PlayerMoney": -9223372036854775808})", MIN, "is out of range"},
        {R"({"PlayerMoney": 1e300})", MAX, "is out of range"},
        {R"({"PlayerMoney": -1e300})", MIN, "is out of range"},
        {R"({"PlayerMoney": 12.0})", 12, nullptr},
        {R"({"PlayerMoney": "12"})", 0, "member 'PlayerMoney' is a text, not a number"},
        {R"({"PlayerMoney": null})", 0, "member 'PlayerMoney' is null"},
        {R"({"PlayerMoney": [1]})", 0, "is a list"},
        {R"({"IsDeleted": 1})", 0, "member 'IsDeleted' is a number"},
        {R"({"PlayerAvatar": {"hat": 5}})", 0, "PlayerData 'PlayerAvatar': member 'hat' is a number"},
        {R"({"PlayerPersonal": {"Name": 5}})", 0, "PlayerData 'PlayerPersonal': member 'Name' is a number"},
        {R"({"PlayerPersonal": {"Name": null}})", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        auto r = PlayerStruct::FromJson(c.text);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->PlayerMoney, c.money);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << Lines(log);
        } else {
            // Silence is part of the contract for good values: not even an unrelated line may
            // appear.
            EXPECT_TRUE(log.Lines().empty()) << Lines(log);
        }
    }
    // A held value is stored as held.
    auto held = PlayerStruct::FromJson(R"({"PlayerMoney": 18446744073709551615})");
    // The held maximum is itself in range, so writing the record and reading it again must give an
    // equal one.
    EXPECT_EQ(PlayerStruct::FromJson(held->ToJson()), held);
}

TEST(RemoteSettingsReaderTest, OnlyTextSettingsAreKept) {
    engine::LogCapture log;
    auto read = Controller::SettingsFromJson(
        json::parse(R"({"A": "6", "B": 6, "C": null, "D": {"x": [1]}, "E": "", "F": 1e300})"), "s.json");
    // The empty text under E is kept, since the type decides and not the content. Numbers are
    // skipped, not converted to text.
    EXPECT_EQ(read, (Controller::SettingsMap{{"A", "6"}, {"E", ""}}));
    for (const char* line : {"[Settings] s.json: member 'B' is a number, not a text; skipped", "member 'C' is null",
                             "member 'D' is an object", "member 'F' is a number"})
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << Lines(log);
    // A document of the wrong shape gives an empty map, and the same capture receives its log
    // line.
    EXPECT_TRUE(Controller::SettingsFromJson(json::array({"A"}), "s.json").empty());
    EXPECT_TRUE(log.Contains("s.json: is a list, not an object"));
}

TEST(ServiceSettingsReaderTest, AMistypedAddressFallsBackToTheEmbeddedService) {
    // A usable address comes back without its trailing slash. Everything else ends at the embedded
    // service, but only real mistakes are logged: a null member or an absent file counts as not
    // configured and raises no error.
    const struct {
        const char* what;
        std::optional<json> settings;
        std::string address;
        const char* logged;
    } cases[] = {
        {"https", json{{"QuestionServiceUrl", "https://q.example/"}}, "https://q.example", nullptr},
        {"a number", json{{"QuestionServiceUrl", 5}}, platform::LocalQuestionService::BASE_URL,
         "settings/services.json: member 'QuestionServiceUrl' is not a text (a number)"},
        {"a list", json{{"QuestionServiceUrl", {"https://q.example"}}}, platform::LocalQuestionService::BASE_URL, "is not a text (a list)"},
        {"not an object", json::array(), platform::LocalQuestionService::BASE_URL, "is a list, not an object"},
        {"another scheme", json{{"QuestionServiceUrl", "ftp://q.example"}}, platform::LocalQuestionService::BASE_URL,
         "address refused"},
        {"null", json{{"QuestionServiceUrl", nullptr}}, platform::LocalQuestionService::BASE_URL, nullptr},
        {"no file", std::nullopt, platform::LocalQuestionService::BASE_URL, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_EQ(platform::QuestionServiceSettings::Resolve(c.settings, nullptr), c.address);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << Lines(log);
        } else {
            // Looser than an empty log: lines that are not errors may appear here.
            EXPECT_FALSE(log.HasErrors()) << Lines(log);
        }
    }
}

}  // namespace
}  // namespace readertest
