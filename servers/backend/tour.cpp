// backend_tour: walks through the backend service and prints every answer. In-process on a
// temporary database by default (its clock is moved past the weekly reset), or against a
// running backend_server with --url.
#include <httplib.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/JsonRead.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/backend/BackendService.h"

using Json = nlohmann::json;

namespace {

constexpr const char* MONEY = "aa65d61b-87b5-4a99-b683-d3f932db1d2d";
constexpr const char* BUNDLE = "cda93910-67b5-47b5-9177-d4a0bc134ce1";
// At 20:59:00 UTC on a Sunday; main later adds 120 seconds, which makes it 21:01:00 and so past
// the reset.
constexpr int64_t SUNDAY_2059 = 1798405140;  // a minute before the reset

// Holds either the in-process service or the HTTP client, never both; main sets one of them before
// the first Send. The service's clock reads now, so the tour must outlive its use of the service.
struct Tour {
    std::shared_ptr<platform::BackendService> service;
    std::unique_ptr<httplib::Client> remote;
    int64_t now = SUNDAY_2059;
    int failures = 0;

    // Posts one call as JSON, prints the reply and compares it with expectOk. A mismatch is only
    // counted, so the tour goes on to the later steps. Returns the reply's "data" if there is one,
    // otherwise the whole reply.
    Json Send(const std::string& who, const std::string& name, const Json& body, const std::string& token,
              bool expectOk = true) {
        int status = 0;
        Json answer;
        if (service) {
            auto a = platform::BackendHttpDoor::Answer(*service, "POST", "/" + name, token, body.dump());
            status = a.httpStatus;
            answer = a.body;
        } else {
            httplib::Headers headers;
            if (!token.empty()) headers.emplace("Authorization", token);
            // Without an HTTP response res is empty; that becomes status 0 and a null answer, a
            // failure for any step that wanted success.
            auto res = remote->Post(("/" + name).c_str(), headers, body.dump(), "application/json");
            status = res ? res->status : 0;
            answer = res ? engine::ParseJsonLimited<Json>(res->body).value_or(Json()) : Json();
        }
        // The ticket is masked in a copy, because login still reads the real one from the returned
        // answer.
        Json shown = answer;
        if (shown.contains("data") && shown["data"].contains("SessionTicket")) shown["data"]["SessionTicket"] = "(hidden)";
        std::cout << who << " " << name << " -> " << status << " " << shown.dump() << "\n";
        if ((status == 200) != expectOk) {
            std::cout << "  UNEXPECTED: wanted " << (expectOk ? "success" : "a refusal") << "\n";
            ++failures;
        }
        return answer.is_object() && answer.contains("data") ? answer["data"] : answer;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string url;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--url" && i + 1 < argc) url = argv[++i];
        else {
            std::cerr << "usage: backend_tour [--url http://127.0.0.1:PORT]\n";
            return 2;
        }
    }
    engine::Resources::SetRoot(GAME_ASSETS_DIR);
    if (const char* assets = std::getenv("GAME_ASSETS_DIR")) engine::Resources::SetRoot(assets);
    Tour tour;
    std::filesystem::path db;
    if (url.empty()) {
        auto seed = platform::BackendSeed::LoadDefault();
        if (!seed) {
            std::cerr << "backend_tour: no seed\n";
            return 1;
        }
        // The process id keeps two tours that run at the same time on separate database files.
        db = std::filesystem::temp_directory_path() / ("backend_tour-" + std::to_string(::getpid()) + ".sqlite");
        platform::BackendServiceOptions options;
        options.databasePath = db.string();
        options.seed = *seed;
        options.gameServer = "127.0.0.1:4530:4531";
        std::string whyNot;
        tour.service = platform::BackendService::Open(options, &whyNot);
        if (!tour.service) {
            std::cerr << "backend_tour: " << whyNot << "\n";
            return 1;
        }
        // Captured by reference, so adding to tour.now later moves the service's time as well.
        tour.service->SetClock([&tour] { return tour.now; });
        std::cout << "In-process service on " << db.string() << "\n";
    } else {
        tour.remote = std::make_unique<httplib::Client>(url);
        tour.remote->set_connection_timeout(5);
        tour.remote->set_read_timeout(10);
        std::cout << "Service at " << url << "\n";
    }
    // Goes into the custom ids and grant references, so that a server which keeps its data does
    // not take this run's players and grants for those of an earlier process.
    const std::string tag = std::to_string(::getpid());
    auto login = [&](const std::string& who) {
        // There is no ticket before login, hence the empty token.
        Json d = tour.Send(who, "LoginWithCustomID", {{"CustomId", "tour-" + who + "-" + tag}, {"CreateAccount", true}}, "");
        return std::make_pair(d.value("SessionTicket", ""), d.value("PlayerId", ""));
    };
    auto [ana, anaId] = login("Ana");
    auto [bia, biaId] = login("Bia");
    tour.Send("Ana", "UpdateUserTitleDisplayName", {{"DisplayName", "Ana"}}, ana);
    tour.Send("Bia", "UpdateUserTitleDisplayName", {{"DisplayName", "Bia"}}, bia);

    std::cout << "-- coins and purchases\n";
    auto grant = [&](const std::string& who, const std::string& token, int amount, const char* cause, const std::string& ref,
                     bool ok) {
        tour.Send(who, "GrantCurrency", {{"CurrencyId", MONEY}, {"Amount", amount}, {"Cause", cause}, {"Reference", ref}}, token, ok);
    };
    // The repeat with the same cause and reference must be refused, but DoublePrize with that
    // reference must pass: the tour expects the two to count together. The accepted grants add 120
    // + 60 + 90 = 270 coins, enough for one purchase at 200.
    grant("Ana", ana, 120, "MatchEnd", "match-" + tag, true);
    grant("Ana", ana, 120, "MatchEnd", "match-" + tag, false);
    grant("Ana", ana, 60, "DoublePrize", "match-" + tag, true);
    grant("Ana", ana, 60, "DoublePrize", "match-" + tag, false);
    grant("Ana", ana, 90, "DailyReward", "", true);
    grant("Ana", ana, 500, "Gift", "x", false);
    auto buy = [&](const std::string& who, const std::string& token, const char* item, int price, bool ok) {
        tour.Send(who, "PurchaseItem", {{"ItemId", item}, {"Amount", 1}, {"CurrencyId", MONEY}, {"Price", price}}, token, ok);
    };
    buy("Ana", ana, BUNDLE, 0, true);
    buy("Ana", ana, BUNDLE, 0, false);
    // The price sent by the client is not simply taken: 1 must fail where 200 passes for the same
    // item.
    buy("Ana", ana, "camiseta_amarela", 1, false);
    buy("Ana", ana, "camiseta_amarela", 200, true);
    buy("Ana", ana, "camiseta_amarela", 200, false);
    // The tour granted Bia no coins, so the purchase that worked for Ana must fail for her.
    buy("Bia", bia, "camiseta_amarela", 200, false);
    tour.Send("Ana", "GetInventoryItems", {{"Filter", "Type eq 'currency'"}}, ana);

    std::cout << "-- friends\n";
    // Takes params by value to add the caller's id to it. It always expects success, so a refusal
    // has to be tested through Send.
    auto fn = [&](const std::string& who, const std::string& token, const std::string& id, const char* name, Json params) {
        params["BackendId"] = id;
        return tour.Send(who, "ExecuteFunction", {{"FunctionName", name}, {"FunctionParameter", params}}, token);
    };
    fn("Ana", ana, anaId, "AddFriend", {{"BackendIdToAdd", biaId}});
    // Adding the same friend again is expected to succeed, not to be an error.
    fn("Ana", ana, anaId, "AddFriend", {{"BackendIdToAdd", biaId}});
    fn("Bia", bia, biaId, "GetFriends", Json::object());
    // Bia's ticket with Ana's id: asking for another player's friends must be refused.
    tour.Send("Bia", "ExecuteFunction", {{"FunctionName", "GetFriends"}, {"FunctionParameter", {{"BackendId", anaId}}}}, bia, false);
    fn("Ana", ana, anaId, "RequestServer", {{"Region", "BrazilSouth"}});

    std::cout << "-- ranking\n";
    Json title = tour.Send("Ana", "GetTitleData", Json::object(), ana);
    std::string ranking = title["Data"].value("UsedRanking", "");
    auto score = [&](const std::string& who, const std::string& token, int points) {
        // The inner braces make an object and the pair around them a list, so Statistics is sent
        // as an array with one entry.
        tour.Send(who, "UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", ranking}, {"Value", points}}}}}, token);
    };
    score("Ana", ana, 300);
    score("Bia", bia, 500);
    Json board = tour.Send("Ana", "GetLeaderboard", {{"StatisticName", ranking}, {"MaxResultsCount", 10}}, ana);
    // Read before the clock moves, since the last query needs this number to ask for the week that
    // has ended.
    int64_t week = board.value("Version", int64_t{0});
    if (tour.service) {
        tour.now += 120;
        std::cout << "-- the clock passes the weekly reset (21:00)\n";
        tour.Send("Ana", "GetLeaderboardAroundPlayer", {{"StatisticName", ranking}, {"MaxResultsCount", 1}}, ana);
        Json last = tour.Send("Ana", "GetLeaderboardAroundPlayer",
                              {{"StatisticName", ranking}, {"MaxResultsCount", 1}, {"Version", week}}, ana);
        // Positions count from 0: with Bia's 500 above Ana's 300, Ana's position 1 prints as 2. A
        // missing field prints -1 + 1 = 0.
        if (!last["Leaderboard"].empty())
            std::cout << "Ana's position last week: " << last["Leaderboard"][0].value("Position", -1) + 1 << "\n";
    } else {
        std::cout << "-- the server's clock is its own: the reset is not shown\n";
    }
    // With --url db stays empty and nothing is deleted. Otherwise the service is released before
    // its database file is removed.
    if (!db.empty()) {
        tour.service.reset();
        std::filesystem::remove(db);
    }
    std::cout << (tour.failures ? "Tour FAILED: " + std::to_string(tour.failures) + " unexpected answers" : std::string("Tour done"))
              << "\n";
    return tour.failures ? 1 : 0;
}
