/*
 * Runs NetworkController, BackendController and BackendClient against scripted HTTP answers,
 * checking results as well as the request bodies sent. The fixture registers a local handler that
 * takes the request name from the URL path, records the call and its body, and lets the test's
 * script for that name answer. The usual order is to set a script, call the facade, step the
 * engine, and then read what the callbacks stored. Refusals made before anything is sent are
 * proved by a call count of 0. Address rules and error texts are tested without the fixture, as
 * static functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "backend/BackendController.h"
#include "backend/NetworkController.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/reports/LocalReportLog.h"
#include "tests/support/EngineFixture.h"

using namespace Norv::Backend;
using Json = nlohmann::json;

namespace {

// A backend whose answers each test writes: request name -> data (or an error).
class ScriptedBackendTest : public testsupport::EngineTest {
protected:
    using Script = std::function<platform::HttpResponse(const Json& body)>;

    void SetUp() override {
        EngineTest::SetUp();
        http = std::make_shared<platform::HttpClient>(
            std::vector<std::shared_ptr<platform::IHttpTransport>>{std::make_shared<platform::LocalTransport>()});
        http->Local().Register("scripted", [this](const platform::HttpRequest& req, const platform::Url& url) {
            // Drops the leading slash: "/PurchaseItem" becomes "PurchaseItem", the key used in
            // calls, bodies and scripts.
            std::string name = url.path.substr(1);
            ++calls[name];
            // With exceptions turned off, a body that is not JSON is stored as a discarded value
            // instead of throwing inside the handler.
            bodies[name].push_back(Json::parse(req.body, nullptr, false));
            auto it = scripts.find(name);
            // A request without a script still gets an answer, a 404 with an error code, and has
            // already been counted above.
            if (it == scripts.end()) return platform::HttpResponse::Status(404, R"({"error":{"errorCode":1003}})");
            return it->second(bodies[name].back());
        });
        client = std::make_shared<platform::BackendClient>(http, "local://scripted");
        platform::BackendClient::SetShared(client);
        auto impl = std::make_unique<BackendController>(client, http);
        // Kept before ownership moves into the facade, for settings such as SetPageCap that a test
        // makes on the controller itself. It must not outlive the facade.
        controller = impl.get();
        facade = std::make_shared<NetworkController>(std::move(impl));
        NetworkController::SetInstance(facade);
    }
    // Wraps the payload in the "data" member in which the client expects a successful answer.
    static platform::HttpResponse Data(Json data) { return platform::HttpResponse::Status(200, Json{{"data", data}}.dump()); }
    void LogIn() {
        scripts["LoginWithCustomID"] = [](const Json&) { return Data({{"PlayerId", "me"}, {"SessionTicket", "t"}}); };
        bool done = false;
        client->LoginWithCustomId("x", true, [&](const platform::BackendCallResult&) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 10));
    }
    void Settle() { Step(5); }

    std::shared_ptr<platform::HttpClient> http;
    std::shared_ptr<platform::BackendClient> client;
    BackendController* controller = nullptr;
    std::shared_ptr<NetworkController> facade;
    // Looked up by name on each request, so a test can replace a script between two calls.
    std::map<std::string, Script> scripts;
    std::map<std::string, int> calls;
    // Request bodies in order of arrival, so index 0 is the first request of that name.
    std::map<std::string, std::vector<Json>> bodies;
};

TEST_F(ScriptedBackendTest, InventoryPagingStopsOnEndsRepeatsAndTheCap) {
    struct Case {
        const char* what;
        std::vector<Json> tokens;  // the token each page hands back; past the end: a fresh one
        // Number of requests expected. Each page carries one item, so it is also the expected
        // number of joined items.
        int pages;
    } cases[] = {
        {"null ends", {"a", nullptr}, 2},
        {"empty ends (it would restart at page 1)", {"a", ""}, 2},
        {"the token it was sent", {"a", "a"}, 2},
        {"a cycle", {"a", "b", "a"}, 3},
        {"never ending", {}, 10},
    };
    // The never-ending case hands back a fresh token each time, so the cap alone ends it, after 10
    // requests.
    controller->SetPageCap(10);
    for (const auto& c : cases) {
        // Counts and bodies must start afresh, or the totals and the check of the first body would
        // mix cases.
        calls.clear();
        bodies.clear();
        int page = 0;
        // Holds references to page and c, so it is valid for this pass of the loop and the next
        // pass replaces it. In the cycle case page 0 hands back a, page 1 hands back b, and page 2
        // hands back a again, which was already used, so paging stops after 3 requests.
        scripts["GetInventoryItems"] = [&](const Json&) {
            Json token = page < static_cast<int>(c.tokens.size()) ? c.tokens[page] : Json("fresh" + std::to_string(page));
            Json items = Json::array({{{"Id", "item" + std::to_string(page)}, {"Amount", 1}}});
            ++page;
            return Data({{"Items", items}, {"ContinuationToken", token}});
        };
        int answers = 0;
        size_t joined = 0;
        facade->GetInventoryCatalogItems(
            [&](const InventoryResponse& r) {
                ++answers;
                joined = r.Items.size();
            },
            [&](const BackendError&) { ADD_FAILURE() << c.what; });
        // More steps than Settle takes, because the pages are fetched one after another: each
        // request needs the token from the answer before it.
        Step(40);
        EXPECT_EQ(answers, 1) << c.what;
        EXPECT_EQ(calls["GetInventoryItems"], c.pages) << c.what;
        EXPECT_EQ(joined, static_cast<size_t>(c.pages)) << c.what;
        // The first request must leave the token out altogether, not send it as null or empty.
        EXPECT_FALSE(bodies["GetInventoryItems"][0].contains("ContinuationToken")) << c.what;
    }
}

TEST_F(ScriptedBackendTest, APageErrorEndsTheListingOnce) {
    int page = 0;
    scripts["GetInventoryItems"] = [&](const Json&) {
        // The comparison sees the old value, so the first request gets a token to go on with and
        // the second one fails.
        if (page++ == 0) return Data({{"Items", Json::array()}, {"ContinuationToken", "next"}});
        return platform::HttpResponse::Status(500, R"({"error":{"errorCode":1500,"errorMessage":"falhou"}})");
    };
    int errors = 0, successes = 0;
    facade->GetInventoryCatalogItems([&](const InventoryResponse&) { ++successes; }, [&](const BackendError& e) {
        ++errors;
        EXPECT_EQ(e.ErrorCode, 1500);
        EXPECT_EQ(e.ErrorMessage, "falhou");
    });
    Settle();
    EXPECT_EQ(errors, 1);
    // Pages fetched before the failure are not handed out as a partial success.
    EXPECT_EQ(successes, 0);
}

// Two answers are joined: the search gives the items and their order, the inventory gives the
// owned ids. Searching c, b, a with b in the inventory must yield c false, b true, a false.
TEST_F(ScriptedBackendTest, StoreItemsAreMarkedOwnedInSearchOrder) {
    scripts["GetInventoryItems"] = [](const Json&) {
        return Data({{"Items", Json::array({{{"Id", "b"}}})}, {"ContinuationToken", nullptr}});
    };
    scripts["SearchItems"] = [](const Json&) {
        return Data({{"Items", Json::array({{{"Id", "c"}}, {{"Id", "b"}}, {{"Id", "a"}}})}, {"ContinuationToken", nullptr}});
    };
    std::vector<std::pair<std::string, bool>> got;
    facade->GetStoreItems("store-1", [&](const std::vector<OwnedCatalogItem>& items) {
        for (const auto& [item, owned] : items) got.emplace_back(item.Id, owned);
    }, nullptr, false);
    Settle();
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{{"c", false}, {"b", true}, {"a", false}}));
    // The last argument of GetStoreItems picks how the store is named: false sends the text as an
    // Id, true sends it as an AlternateId of type FriendlyId.
    EXPECT_EQ(bodies["SearchItems"][0]["Store"], (Json{{"Id", "store-1"}}));

    // Null callbacks are accepted and the request still goes out. The body indexes 1 and 2 below
    // rely on one search per call.
    facade->GetStoreItems("Hats", nullptr, nullptr, true);
    Settle();
    EXPECT_EQ(bodies["SearchItems"][1]["Store"], (Json{{"AlternateId", {{"Type", "FriendlyId"}, {"Value", "Hats"}}}}));
    facade->GetAllItems(nullptr, nullptr);
    Settle();
    EXPECT_FALSE(bodies["SearchItems"][2].contains("Store"));  // the whole catalog
}

TEST_F(ScriptedBackendTest, AnItemWithoutAPriceIsNotSent) {
    CatalogItemRecord item;
    item.Id = "free-ish";
    int errors = 0;
    facade->BuyStoreItem(item, [](const PurchaseResult&) { ADD_FAILURE(); }, [&](const BackendError&) { ++errors; });
    EXPECT_EQ(errors, 0);  // never inside the call
    Settle();
    EXPECT_EQ(errors, 1);
    // Reading a missing key creates it with 0, so this holds when the request was never made.
    EXPECT_EQ(calls["PurchaseItem"], 0);

    // The price option supplies both values of the request: the key "coin" becomes CurrencyId and
    // 150 becomes Price.
    item.PriceOptions.push_back({{{"coin", 150}}});
    scripts["PurchaseItem"] = [](const Json&) { return Data({{"Balance", 10}}); };
    facade->BuyStoreItem(item, nullptr, nullptr);
    Settle();
    EXPECT_EQ(bodies["PurchaseItem"][0], (Json{{"ItemId", "free-ish"}, {"Amount", 1}, {"CurrencyId", "coin"}, {"Price", 150}}));
}

TEST_F(ScriptedBackendTest, NoAnswerStillCallsBackOnceWithANetworkError) {
    // No handler is registered under this name, so there is no answer at all, unlike the 404 that
    // the fixture gives for a missing script.
    auto offline = std::make_shared<platform::BackendClient>(http, "local://nowhere");
    // Built directly on the offline client, so the facade and its working client are not involved.
    BackendController lost(offline, http);
    std::vector<BackEndErros::BackendErrors> upload, get;
    lost.UploadUserData({{"PlayerData", "{}"}}, [&](const GetDataResponse& r) { upload.push_back(r.ErrorCode); });
    lost.Get("local://nowhere/questions", [&](const GetDataResponse& r) { get.push_back(r.ErrorCode); });
    Step(5);
    // Comparing the whole vector checks the code and also that the callback ran exactly once.
    EXPECT_EQ(upload, std::vector{BackEndErros::BackendErrors::Network});
    EXPECT_EQ(get, std::vector{BackEndErros::BackendErrors::Network});
}

// A 404 still counts as an answer here: its body is handed over as the key, with an empty value,
// whatever the status says.
TEST_F(ScriptedBackendTest, GetHandsAnyAnsweredBodyAsTheOnlyKey) {
    http->Local().Register("pages", [](const platform::HttpRequest&, const platform::Url&) {
        return platform::HttpResponse::Status(404, "nada aqui");
    });
    std::map<std::string, std::string> data;
    facade->Get("local://pages/x", [&](const GetDataResponse& r) { data = r.Data; });
    Settle();
    EXPECT_EQ(data, (std::map<std::string, std::string>{{"nada aqui", ""}}));
}

// No login is made in this test, so the call is refused with NotLogged before any request goes
// out.
TEST_F(ScriptedBackendTest, UserDataNeedsALogin) {
    GetDataResponse answer;
    facade->GetUserData({"PlayerData"}, [&](const GetDataResponse& r) { answer = r; });
    Settle();
    EXPECT_EQ(answer.ErrorCode, BackEndErros::BackendErrors::NotLogged);
    EXPECT_EQ(answer.ErrorMessage, "O usuário não está logado!");
    EXPECT_EQ(calls["GetUserData"], 0);
}

TEST_F(ScriptedBackendTest, MoneyWithoutTheCurrencyEntryCallsNothing) {
    scripts["GetInventoryItems"] = [](const Json&) { return Data({{"Items", Json::array({{{"Id", "gems"}, {"Amount", 5}}})}}); };
    int calledBack = 0;
    // Both callbacks raise the same counter, so the 0 below shows that neither success nor error
    // was reported when the inventory holds gems but no coins.
    facade->GetMoney("coins", [&](int) { ++calledBack; }, [&](const BackendError&) { ++calledBack; });
    Settle();
    EXPECT_EQ(calledBack, 0);
    std::vector<int> amounts;
    scripts["GetInventoryItems"] = [](const Json&) { return Data({{"Items", Json::array({{{"Id", "coins"}}})}}); };
    facade->GetMoney("coins", [&](int v) { amounts.push_back(v); }, nullptr);
    Settle();
    EXPECT_EQ(amounts, std::vector{0});  // no amount reads as 0
}

TEST_F(ScriptedBackendTest, FriendAnswersAndTheirErrors) {
    // The title key is listed first on purpose: the request must pick the master account, "me",
    // and not simply the first entry.
    facade->entitiesKey = {EntityKeyInfo(EntityKey{"tme", "title_player_account"}), EntityKeyInfo(EntityKey{"me", "master_player_account"})};
    // An Error entry in Logs outweighs the result, so the third case fails although it has a
    // friendsList. Its apiError code 1183 selects the text. In the last case Data is plain text
    // without a code, which is reported as code 0. Missing lists without an error count as success
    // with 0 friends.
    struct Case {
        const char* what;
        Json answer;
        std::string error;  // empty: success
        size_t friends;
    } cases[] = {
        {"lists", {{"FunctionResult", {{"friendsList", {{{"PlayerId", "f1"}, {"DisplayName", "Ana"}}}}, {"friendsStatusList", {{{"PlayerId", "f1"}, {"IsOnline", true}}}}}}, {"Logs", Json::array()}}, "", 1},
        {"no lists", {{"FunctionResult", Json::object()}}, "", 0},
        {"already friends, with a value", {{"FunctionResult", {{"friendsList", Json::array()}}}, {"Logs", {{{"Level", "Error"}, {"Data", {{"apiError", {{"errorCode", 1183}}}}}}}}}, "Amigo já adicionado!", 0},
        {"error without a code", {{"FunctionResult", nullptr}, {"Logs", {{{"Level", "Error"}, {"Data", "texto"}}}}}, "Ocorreu algum erro! Código do erro: 0", 0},
    };
    for (const auto& c : cases) {
        // Refers to the loop's c, so the answer changes with each case and the script must not be
        // used after the loop.
        scripts["ExecuteFunction"] = [&](const Json&) { return Data(c.answer); };
        std::string error;
        size_t friends = 99;
        bool succeeded = false;
        facade->GetFriends([&](const std::vector<FriendInfo>& f, const std::vector<FriendStatusInfo>&) {
            succeeded = true;
            friends = f.size();
        }, [&](const std::string& e) { error = e; });
        Settle();
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(succeeded, c.error.empty()) << c.what;
        if (succeeded) {
            EXPECT_EQ(friends, c.friends) << c.what;
        }
    }
    EXPECT_EQ(bodies["ExecuteFunction"][0]["FunctionParameter"], (Json{{"BackendId", "me"}}));

    // The cases above have already raised the count, so it is noted here and compared after the
    // call.
    int before = calls["ExecuteFunction"];
    bool any = false;
    // The player's own id is refused silently: no request is sent and neither callback runs.
    facade->AddFriend("me", [&](const std::string&) { any = true; }, [&](const std::string&) { any = true; });
    Settle();
    EXPECT_FALSE(any);
    EXPECT_EQ(calls["ExecuteFunction"], before);
}

// One code has its own text; the others tried, 0 included, get the general text with the number
// appended.
TEST(NetworkControllerErrors, Texts) {
    const std::pair<int, const char*> cases[] = {
        {1183, "Amigo já adicionado!"},
        {1000, "Ocorreu algum erro! Código do erro: 1000"},
        {1199, "Ocorreu algum erro! Código do erro: 1199"},
        {0, "Ocorreu algum erro! Código do erro: 0"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(NetworkController::GetError(code), text) << code;
}

TEST_F(ScriptedBackendTest, DisplayNamesAreCountedInSixteenBitUnits) {
    // It also tells the two checks apart: FILTERED shows that a name passed the length check,
    // TOO_SHORT that it did not reach the filter.
    facade->SetNicknameFilter([](const std::string&) { return true; });  // every name that gets this far is refused
    // Names above the limit get this text too, since it states both bounds: 25 letters pass and 26
    // do not.
    const std::string TOO_SHORT = "Novo nome deve conter entre 3 e 25 caracteres.";
    const std::string FILTERED = "Novo nome possui palavras inapropriadas.";
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"ab", TOO_SHORT},
        {"abc", FILTERED},
        {std::string(25, 'a'), FILTERED},
        {std::string(26, 'a'), TOO_SHORT},
        {"çã", TOO_SHORT},               // 2 units, 4 bytes
        {"\xF0\x9F\x98\x80", TOO_SHORT},  // one emoji: 2 units
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", FILTERED},
        {"João", FILTERED},
    };
    for (const auto& c : cases) {
        std::string message;
        // Starts as true so that a callback that never ran would fail the check below. There is no
        // stepping in this loop, so the refusal has to arrive inside the call.
        bool ok = true;
        facade->UpdateDisplayName(c.name, [&](bool success, const std::string& m) {
            ok = success;
            message = m;
        });
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
    EXPECT_EQ(calls["UpdateUserTitleDisplayName"], 0);
}

TEST(BackendClientAddress, TokensCrossPlainHttpOnlyToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8085/GetUserData", true}, {"http://localhost:8085/x", true},
        {"https://backend.example/x", true},        {"local://backend/x", true},
        {"http://127.0.0.1.example:8085/x", false}, {"http://backend.example/x", false},
        {"ftp://127.0.0.1/x", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(platform::BackendClient::MayCarryToken(url), allowed) << url;

    const char* LOCAL = platform::BackendHttpDoor::LOCAL_URL;
    // The environment value goes before the settings, and an address that is not accepted falls
    // back to LOCAL. That covers user info in the URL and schemes such as gopher.
    struct Config {
        std::optional<Json> settings;
        // Null means the variable is not set. An empty text is a set one: it hides the settings,
        // so port 9000 is ignored and LOCAL is used.
        const char* env;
        std::string url;
    } configs[] = {
        {std::nullopt, nullptr, LOCAL},
        {Json{{"BackendUrl", "http://127.0.0.1:9000"}}, nullptr, "http://127.0.0.1:9000"},
        {Json{{"BackendUrl", "http://127.0.0.1:9000"}}, "", LOCAL},
        {std::nullopt, "https://b.example", "https://b.example"},
        {std::nullopt, "http://user:pw@b.example", LOCAL},
        {std::nullopt, "gopher://b.example", LOCAL},
    };
    // Streaming a null char pointer is undefined, so the failure message swaps in a text.
    for (const auto& c : configs)
        EXPECT_EQ(platform::BackendClient::ConfiguredUrl(c.settings, c.env), c.url) << (c.env ? c.env : "(no env)");
}

}  // namespace

namespace {

TEST_F(ScriptedBackendTest, ADisplayNameChangeAnswersAndReportsItsFailure) {
    auto reports = std::filesystem::temp_directory_path() / "display-name-reports";
    // A crash.log left by an earlier run would supply the first line read below, so the folder is
    // emptied before the log is pointed at it.
    std::filesystem::remove_all(reports);
    platform::LocalReportLog::SetDirectory(reports);
    struct Case {
        platform::HttpResponse answer;
        bool ok;
        std::string message;
    } cases[] = {
        {platform::HttpResponse::Status(200, R"({"data":{"DisplayName":"João"}})"), true, "Novo nome atualizado com sucesso!"},
        {platform::HttpResponse::Status(400, R"({"error":{"errorCode":1000,"errorMessage":"nome recusado"}})"), false,
         "Erro ao atualizar nome do usuário."},
    };
    for (const auto& c : cases) {
        scripts["UpdateUserTitleDisplayName"] = [&](const Json&) { return c.answer; };
        // Empty until the callback runs, which keeps "no answer yet" apart from an answer of
        // false.
        std::optional<std::pair<bool, std::string>> got;
        facade->UpdateDisplayName("João", [&](bool ok, const std::string& m) { got = std::make_pair(ok, m); });
        // Must be an ASSERT, as the lines below read got and it would be empty after a timeout.
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); }, 10));
        EXPECT_EQ(got->first, c.ok);
        EXPECT_EQ(got->second, c.message);
    }
    EXPECT_TRUE(log.Contains("Nickname: João"));
    std::ifstream in(reports / "crash.log");
    std::string line;
    // Reads the first line alone. The accepted name ran first, so this also shows that a success
    // writes no report ahead of the failure.
    std::getline(in, line);
    // Code 1000 is reported by its name, GenericError, followed by the server's message. The
    // player sees the fixed Portuguese text instead.
    EXPECT_NE(line.find("Error: GenericError - nome recusado"), std::string::npos) << line;
    // The log is pointed away before the folder is deleted, so later reports do not go there.
    platform::LocalReportLog::SetDirectory({});
    std::filesystem::remove_all(reports);
}

}  // namespace
