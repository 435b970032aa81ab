/*
 * Checks the backend on two levels. The BackendDoorTest cases send requests through both doors and
 * look at status, error code and stored state, moving the fixture's clock where time matters. The
 * BackendServiceTest cases call the service without a door, for races, mutated input, database
 * files, tickets, week borders and key files. Many tests walk a table of cases in order on one
 * account, so a row often depends on the rows before it. A snapshot of the tables taken before a
 * request shows whether a refusal left anything behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Resources.h"
#include "platform/backend/SqliteDatabase.h"
#include "platform/backend/TicketKeyFile.h"
#include "tests/backend/BackendDoorFixture.h"

using testsupport::BackendDoor;
using testsupport::BackendDoorTest;
using Json = nlohmann::json;

namespace {
const char* SHIRT = "camiseta_amarela";  // 200 coins in the seed
// The id must be in the seed, since the result of FindItem is used without a check.
int64_t SeedPrice(const platform::BackendSeed& seed, const std::string& id) { return seed.FindItem(id)->price; }
}  // namespace

// A custom id leads to the same player at every login. With CreateAccount false an unknown id must
// not leave an account behind, which is why the same login is tried twice: had the first try
// created one, the second would succeed.
TEST_P(BackendDoorTest, AccountsByCustomId) {
    std::string first, second;
    Guest("device-1", &first);
    Guest("device-1", &second);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    auto unknown = Call("LoginWithCustomID", {{"CustomId", "device-2"}, {"CreateAccount", false}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.Code(), platform::BACKEND_ACCOUNT_NOT_FOUND);
    auto again = Call("LoginWithCustomID", {{"CustomId", "device-2"}, {"CreateAccount", false}});
    EXPECT_EQ(again.Code(), platform::BACKEND_ACCOUNT_NOT_FOUND);  // nothing was made by the first try

    // CreateAccount is true here, so the refusal comes from the id itself and not from a missing
    // account.
    auto platformId = Call("LoginWithCustomID", {{"CustomId", "PS_123"}, {"CreateAccount", true}});
    EXPECT_EQ(platformId.Code(), platform::BACKEND_NOT_ALLOWED);
    std::string token = Guest("device-3");
    EXPECT_EQ(Balance(token), 0);  // new accounts hold no coins
    // These names must answer with their own error code even for a logged-in player, which sets
    // them apart from a name the backend does not know.
    for (const char* name : {"LinkCustomID", "UnlinkCustomID", "AddUsernamePassword"})
        EXPECT_EQ(Call(name, Json::object(), token).Code(), platform::BACKEND_NOT_SUPPORTED) << name;
}

// An update replaces the keys it names and leaves the others alone: LastStoreReward goes from "a"
// to "b" while PlayerData survives. A requested key that does not exist is left out of the answer
// instead of coming back as null.
TEST_P(BackendDoorTest, UserDataMerges) {
    std::string token = Guest("merge");
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"PlayerData", "{}"}, {"LastStoreReward", "a"}}}}, token).status, 200);
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"LastStoreReward", "b"}}}}, token).status, 200);
    auto all = Call("GetUserData", Json::object(), token);
    EXPECT_EQ(all.Data()["Data"], (Json{{"PlayerData", "{}"}, {"LastStoreReward", "b"}}));
    auto some = Call("GetUserData", {{"Keys", {"PlayerData", "Missing"}}}, token);
    EXPECT_EQ(some.Data()["Data"], (Json{{"PlayerData", "{}"}}));
}

TEST_P(BackendDoorTest, WeeklyRankingTurnsAtTheResetAndLastWeekStaysReadable) {
    std::string me, other;
    std::string token = Guest("ranker", &me);
    std::string rival = Guest("rival", &other);
    // The ranking's name comes from the seed's title data, so the test follows a renamed ranking;
    // `at` throws if the entry is missing.
    const std::string ranking = service->Options().seed.titleData.at("UsedRanking");
    auto add = [&](const std::string& t, int points) {
        // The extra pair of braces matters: it makes Statistics a list holding one object, where
        // one pair fewer would give a plain object.
        return Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", ranking}, {"Value", points}}}}}, t);
    };
    ASSERT_EQ(add(token, 100).status, 200);
    ASSERT_EQ(add(token, 50).status, 200);  // the ranking sums
    ASSERT_EQ(add(rival, 70).status, 200);
    auto before = Call("GetLeaderboard", {{"StatisticName", ranking}, {"MaxResultsCount", 10}}, token);
    // The version is kept before the clock moves, because it is the key for reading this week's
    // table later.
    int64_t lastWeek = before.Data()["Version"];
    ASSERT_EQ(before.Data()["Leaderboard"].size(), 2u);
    EXPECT_EQ(before.Data()["Leaderboard"][0]["PlayerId"], me);
    EXPECT_EQ(before.Data()["Leaderboard"][0]["StatValue"], 150);
    EXPECT_EQ(before.Data()["Leaderboard"][0]["Position"], 0);

    now += 120;  // 21:01: a new week
    // The 150 points belong to the old version, so the new week starts with no value for this
    // player.
    auto stats = Call("GetPlayerStatistics", {{"StatisticNames", {ranking}}}, token);
    EXPECT_TRUE(stats.Data()["Statistics"].empty());
    // A player without points this week is still placed on the board, with the value 0, and the
    // version has gone up by exactly one.
    auto around = Call("GetLeaderboardAroundPlayer", {{"StatisticName", ranking}, {"MaxResultsCount", 1}}, token);
    EXPECT_EQ(around.Data()["Version"], lastWeek + 1);
    ASSERT_EQ(around.Data()["Leaderboard"].size(), 1u);
    EXPECT_EQ(around.Data()["Leaderboard"][0]["PlayerId"], me);
    EXPECT_EQ(around.Data()["Leaderboard"][0]["StatValue"], 0);

    // Naming the version reaches the closed week. Positions count from 0, so the rival with 70
    // points stands at 1 behind the 150.
    auto old = Call("GetLeaderboardAroundPlayer",
                    {{"StatisticName", ranking}, {"MaxResultsCount", 1}, {"Version", lastWeek}}, rival);
    EXPECT_EQ(old.Data()["Leaderboard"][0]["Position"], 1);
    EXPECT_EQ(old.Data()["Leaderboard"][0]["StatValue"], 70);
}

// The rows run in order on one account. Plays is 1 after the first row, so both a jump to 3 and a
// step back to 0 are refused. WinRate takes 100 but neither 101 nor -1, and Score takes 900 but
// not 100000. The final read shows that the refused values did not replace the accepted ones.
TEST_P(BackendDoorTest, StatisticsKeepTheLastValueWithinOneMatch) {
    std::string token = Guest("stats");
    struct Case {
        const char* name;
        int value;
        int status;
    } cases[] = {
        {"Plays", 1, 200}, {"Plays", 3, 400},   {"Plays", 0, 400},     {"Loses", 1, 200},     {"WinRate", 100, 200},
        {"WinRate", 101, 400}, {"WinRate", -1, 400}, {"Score", 900, 200}, {"Score", 100000, 400}, {"Unknown", 1, 400},
    };
    for (const auto& c : cases) {
        auto r = Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", c.name}, {"Value", c.value}}}}}, token);
        EXPECT_EQ(r.status, c.status) << c.name << " " << c.value << " " << r.body.dump();
    }
    auto stats = Call("GetPlayerStatistics", {{"StatisticNames", {"Plays", "Loses", "WinRate", "Score"}}}, token);
    // Collecting into a map keeps the comparison independent of the order in which the statistics
    // are returned.
    std::map<std::string, int> values;
    for (const auto& s : stats.Data()["Statistics"]) values[s["StatisticName"]] = s["Value"];
    EXPECT_EQ(values, (std::map<std::string, int>{{"Plays", 1}, {"Loses", 1}, {"WinRate", 100}, {"Score", 900}}));
}

TEST_P(BackendDoorTest, RequestServerAnswersTheConfiguredAddressWithATicket) {
    std::string token = Guest("server");
    // Without a configured game server the call still returns a FunctionResult; the failure is
    // told by Success and a text in Error.
    auto none = Call("ExecuteFunction", {{"FunctionName", "RequestServer"}, {"FunctionParameter", {{"Region", "BrazilSouth"}}}}, token);
    EXPECT_EQ(none.Data()["FunctionResult"]["Success"], false);
    EXPECT_FALSE(none.Data()["FunctionResult"]["Error"].get<std::string>().empty());

    auto options = DefaultOptions();
    options.gameServer = "127.0.0.1:4530:4531";
    options.ticketKey = "a-test-key-of-enough-length";
    // This replaces the service, so the player logs in again and `me` is taken from the new login.
    // The setting holds one address and two ports, which must come back as the entries 4530 and
    // 4531 in that order.
    Start(options);
    std::string me;
    token = Guest("server", &me);
    for (const char* name : {"RequestServer", "RequestServerV2"}) {
        auto r = Call("ExecuteFunction", {{"FunctionName", name}, {"FunctionParameter", {{"Region", "EastUs"}}}}, token);
        const Json& result = r.Data()["FunctionResult"];
        EXPECT_EQ(result["Success"], true) << name;
        EXPECT_EQ(result["IPV4Address"], "127.0.0.1");
        EXPECT_EQ(result["Ports"], (Json::array({{{"Num", 4530}}, {{"Num", 4531}}})));
        std::string id;
        // The ticket is checked with the key given to the service and at the service's own time.
        // The id read out of it must be the caller's, which ties the ticket to the player who
        // asked.
        EXPECT_TRUE(platform::BackendService::CheckTicket(options.ticketKey, result["Ticket"], now, &id));
        EXPECT_EQ(id, me);
    }
}

TEST_P(BackendDoorTest, FriendsAddTwiceAndRemove) {
    std::string me, friendId;
    std::string token = Guest("me", &me);
    std::string other = Guest("friend", &friendId);
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Amiga"}}, other).status, 200);
    // The parameters are taken by value, so the caller's own id can be added to them without
    // touching the argument.
    auto run = [&](const char* fn, Json params) {
        params["BackendId"] = me;
        return Call("ExecuteFunction", {{"FunctionName", fn}, {"FunctionParameter", params}}, token);
    };
    auto added = run("AddFriend", {{"BackendIdToAdd", friendId}});
    EXPECT_TRUE(added.Data()["Logs"].empty());
    // A second add is not an HTTP error: it is reported as an entry in Logs, which was empty after
    // the first add. A caller that looks at the status alone would miss it.
    auto twice = run("AddFriend", {{"BackendIdToAdd", friendId}});
    ASSERT_EQ(twice.Data()["Logs"].size(), 1u);
    EXPECT_EQ(twice.Data()["Logs"][0]["Level"], "Error");
    EXPECT_EQ(twice.Data()["Logs"][0]["Data"], (Json{{"apiError", {{"errorCode", 1183}}}}));

    auto list = run("GetFriends", Json::object());
    EXPECT_EQ(list.Data()["FunctionResult"]["friendsList"], (Json::array({{{"PlayerId", friendId}, {"DisplayName", "Amiga"}}})));
    EXPECT_EQ(list.Data()["FunctionResult"]["friendsStatusList"], (Json::array({{{"PlayerId", friendId}, {"IsOnline", true}}})));
    // The friend's last request lies 301 seconds back, while my own calls go on. Being offline
    // does not end the session: the friend's old token is still accepted in the request further
    // down.
    now += 301;  // no session use for over 5 minutes
    auto later = run("GetFriendsStatus", Json::object());
    EXPECT_EQ(later.Data()["FunctionResult"]["friendsStatusList"][0]["IsOnline"], false);
    // Mutual: the friend sees me too.
    auto theirs = Call("ExecuteFunction", {{"FunctionName", "GetFriends"}, {"FunctionParameter", {{"BackendId", friendId}}}}, other);
    EXPECT_EQ(theirs.Data()["FunctionResult"]["friendsList"][0]["PlayerId"], me);

    // The answer to the removal is not looked at; the list fetched next is the proof.
    run("RemoveFriend", {{"BackendIdToRemove", friendId}});
    EXPECT_TRUE(run("GetFriends", Json::object()).Data()["FunctionResult"]["friendsList"].empty());
}

// The id is tried in both places where a request can carry one: inside FunctionParameter and at
// the top level of the body. Both must be held against the session's player.
TEST_P(BackendDoorTest, AnotherPlayersIdIsRefused) {
    std::string me, otherId;
    std::string token = Guest("me", &me);
    Guest("other", &otherId);
    auto r = Call("ExecuteFunction", {{"FunctionName", "GetFriends"}, {"FunctionParameter", {{"BackendId", otherId}}}}, token);
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.Code(), platform::BACKEND_NOT_ALLOWED);
    auto top = Call("GetAccountInfo", {{"PlayerId", otherId}}, token);
    EXPECT_EQ(top.Code(), platform::BACKEND_NOT_ALLOWED);
}

// Two grants of 120 give 240 coins, and the rows then run in order. The wrong prices come first,
// while the shirt is not yet owned; buying it for 200 leaves 40. The second try finds 40 coins
// against a price of 200 and must still answer that the item is owned, so ownership is tested
// before funds. The hat has to cost more than 40 in the seed for its row to hold.
TEST_P(BackendDoorTest, PurchasesPayTheCatalogPriceOnce) {
    std::string token = Guest("buyer");
    const auto& seed = service->Options().seed;
    int64_t price = SeedPrice(seed, SHIRT);
    ASSERT_EQ(Grant(token, 120, "MatchEnd", "m1").status, 200);
    ASSERT_EQ(Grant(token, 120, "MatchEnd", "m2").status, 200);
    struct Case {
        const char* what;
        const char* item;
        int64_t price;
        int code;
        int64_t balanceAfter;
    } cases[] = {
        {"below the price", SHIRT, price - 1, platform::BACKEND_WRONG_PRICE, 240},
        {"above the price", SHIRT, price + 1, platform::BACKEND_WRONG_PRICE, 240},
        {"unknown item", "nao-existe", 0, platform::BACKEND_ITEM_NOT_FOUND, 240},
        {"at the price", SHIRT, price, 0, 240 - price},
        {"owned", SHIRT, price, platform::BACKEND_ALREADY_OWNED, 240 - price},
        {"short of coins", "chapeu_cartola", SeedPrice(seed, "chapeu_cartola"), platform::BACKEND_INSUFFICIENT_FUNDS, 240 - price},
        {"bundle", BUNDLE, 0, 0, 240 - price},
        {"bundle again", BUNDLE, 0, platform::BACKEND_ALREADY_OWNED, 240 - price},
    };
    for (const auto& c : cases) {
        auto r = Call("PurchaseItem", {{"ItemId", c.item}, {"Amount", 1}, {"CurrencyId", MONEY}, {"Price", c.price}}, token);
        EXPECT_EQ(r.Code(), c.code) << c.what << ": " << r.body.dump();
        EXPECT_EQ(Balance(token), c.balanceAfter) << c.what;
    }
    auto owned = Call("GetInventoryItems", {{"Filter", "Type eq 'catalogItem'"}}, token);
    // The count is the shirt, the bundle itself and each item inside it. It holds as long as the
    // shirt is not also part of the bundle.
    EXPECT_EQ(owned.Data()["Items"].size(), 1u + 1u + seed.FindItem(BUNDLE)->bundle.size());
}

TEST_P(BackendDoorTest, ABundleNamingAMissingItemKeepsTheBalance) {
    auto options = DefaultOptions();
    // The bundle costs 10 and the player gets 120, so lack of coins cannot be the reason for the
    // refusal. The missing id stands last, so an item stored before the failure was noticed would
    // show up in the snapshot.
    options.seed.catalog.push_back({"broken-bundle", {"Bundle"}, 10, {}, {"camiseta_verde", "gone"}});
    Start(options);
    std::string token = Guest("bundles");
    Grant(token, 120, "MatchEnd", "m1");
    std::string before = Snapshot();
    auto r = Call("PurchaseItem", {{"ItemId", "broken-bundle"}, {"CurrencyId", MONEY}, {"Price", 10}}, token);
    EXPECT_EQ(r.Code(), platform::BACKEND_ITEM_NOT_FOUND);
    EXPECT_EQ(Snapshot(), before);
}

// The match functions take the match id and the outcome, never an amount of coins; each kind
// goes once per match, and a refusal changes nothing.
TEST_P(BackendDoorTest, MatchFunctionsGrantByOutcomeOncePerMatch) {
    // A win pays 120 and a loss 40, so the balance goes 120, then 160. The bonus is bound to the
    // named match: m2 was lost, half of 40 is 20, so 21 is refused and 20 brings the balance to
    // 180. Reporting m1 again with the other outcome is refused too, because the match id counts
    // and not the outcome.
    std::string token = Guest("matches");
    auto run = [&](const char* name, Json parameters) {
        return Call("ExecuteFunction", {{"FunctionName", name}, {"FunctionParameter", parameters}}, token);
    };
    struct Case {
        const char* what;
        const char* function;
        Json parameters;
        int status;
        int64_t balance;
    } cases[] = {
        {"a won match", "GrantMatchCoins", {{"MatchId", "m1"}, {"Won", true}}, 200, 120},
        {"the same match lost", "GrantMatchCoins", {{"MatchId", "m1"}, {"Won", false}}, 400, 120},
        {"a lost match", "GrantMatchCoins", {{"MatchId", "m2"}, {"Won", false}}, 200, 160},
        {"no outcome", "GrantMatchCoins", {{"MatchId", "m3"}}, 400, 160},
        {"an outcome that is not true/false", "GrantMatchCoins", {{"MatchId", "m3"}, {"Won", 1}}, 400, 160},
        {"an empty match id", "GrantMatchCoins", {{"MatchId", ""}, {"Won", true}}, 400, 160},
        {"no match id", "GrantMatchBonus", {{"Amount", 20}}, 400, 160},
        {"a bonus over half of the lost match", "GrantMatchBonus", {{"MatchId", "m2"}, {"Amount", 21}}, 400, 160},
        {"half of the lost match", "GrantMatchBonus", {{"MatchId", "m2"}, {"Amount", 20}}, 200, 180},
        {"a bonus of nothing", "GrantMatchBonus", {{"MatchId", "m1"}, {"Amount", 0}}, 400, 180},
        {"ranking points as text", "AddMatchRanking", {{"MatchId", "m1"}, {"Points", "650"}}, 400, 180},
        {"negative ranking points count as none", "AddMatchRanking", {{"MatchId", "m9"}, {"Points", -5}}, 200, 180},
    };
    for (const auto& c : cases) {
        std::string before = Snapshot();
        auto r = run(c.function, c.parameters);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
        // Snapshots are compared for refused calls alone, since an accepted one may write rows
        // even where the balance stays the same, as with the ranking points.
        if (r.status != 200) EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_EQ(Balance(token), c.balance) << c.what;
    }
    // The ranking's own cause cannot be granted as coins.
    EXPECT_EQ(Grant(token, 10, "MatchRanking", "m5").status, 400);
}

// Rows build on each other and `advance` adds up over them. DoublePrize is measured against the
// grant for the same reference: match-1 paid 120, so 61 is too much and 60 is right, once. An hour
// after the first daily reward it is 21:59 on the same day, so the second is refused. The granted
// rows add up to 120 + 40 + 60 + 60 + 90 + 100 = 470.
TEST_P(BackendDoorTest, GrantsHoldToTheirCauseAndCap) {
    std::string token = Guest("grants");
    struct Case {
        const char* what;
        int amount;
        const char* cause;
        const char* reference;
        int64_t advance;  // seconds before the grant
        bool granted;
    } cases[] = {
        {"win", 120, "MatchEnd", "match-1", 0, true},
        {"same match again", 120, "MatchEnd", "match-1", 0, false},
        {"loss of another match", 40, "MatchEnd", "match-2", 0, true},
        {"an amount no match gives", 500, "MatchEnd", "match-3", 0, false},
        {"no match id", 120, "MatchEnd", "", 0, false},
        {"double prize over half", 61, "DoublePrize", "match-1", 0, false},
        {"double prize of half", 60, "DoublePrize", "match-1", 0, true},
        {"double prize twice", 60, "DoublePrize", "match-1", 0, false},
        {"double prize without its match", 10, "DoublePrize", "match-9", 0, false},
        {"daily", 60, "DailyReward", "", 0, true},
        {"daily again the same day", 30, "DailyReward", "", 3600, false},
        {"daily an unknown amount", 45, "DailyReward", "", 86400, false},
        {"daily a day later", 90, "DailyReward", "", 0, true},
        {"review", 100, "ReviewReward", "", 0, true},
        {"review again", 100, "ReviewReward", "", 86400, false},
        {"unknown cause", 10, "Gift", "x", 0, false},
    };
    int64_t expected = 0;
    for (const auto& c : cases) {
        // The row with 45 moves the clock on a day and is refused for its amount; the next row,
        // with no advance, is granted. A refused try therefore does not use up the day.
        now += c.advance;
        auto r = Grant(token, c.amount, c.cause, c.reference);
        EXPECT_EQ(r.status == 200, c.granted) << c.what << ": " << r.body.dump();
        if (c.granted) expected += c.amount;
        EXPECT_EQ(Balance(token), expected) << c.what;
    }
}

// The bodies go through Raw as text, because several of them could not be built as a Json value.
// One snapshot serves the whole table, since no row may change anything. The row without a session
// also names a currency that does not exist, yet must answer 401, so the session is checked before
// the purchase details.
TEST_P(BackendDoorTest, BadRequestsChangeNothing) {
    std::string token = Guest("bad");
    Grant(token, 120, "MatchEnd", "m1");
    std::string before = Snapshot();
    struct Case {
        const char* what;
        const char* name;
        std::string body;
        bool withToken;
        int status;
        int code;
    } cases[] = {
        {"not JSON", "PurchaseItem", "{\"ItemId\":", true, 400, platform::BACKEND_INVALID_REQUEST},
        {"not an object", "PurchaseItem", "[1,2]", true, 400, platform::BACKEND_INVALID_REQUEST},
        {"no session", "PurchaseItem", R"({"ItemId":"camiseta_amarela","CurrencyId":"x","Price":200})", false, 401,
         platform::BACKEND_NOT_AUTHENTICATED},
        {"price as text", "PurchaseItem",
         R"({"ItemId":"camiseta_amarela","CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Price":"200"})", true, 400,
         platform::BACKEND_INVALID_REQUEST},
        {"price as fraction", "PurchaseItem",
         R"({"ItemId":"camiseta_amarela","CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Price":199.5})", true, 400,
         platform::BACKEND_INVALID_REQUEST},
        {"two of an item", "PurchaseItem",
         R"({"ItemId":"camiseta_amarela","Amount":2,"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Price":200})", true,
         400, platform::BACKEND_INVALID_REQUEST},
        {"negative grant", "GrantCurrency",
         R"({"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Amount":-40,"Cause":"MatchEnd","Reference":"m2"})", true,
         400, platform::BACKEND_INVALID_REQUEST},
        {"huge grant", "GrantCurrency",
         R"({"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Amount":1e300,"Cause":"MatchEnd","Reference":"m2"})", true,
         400, platform::BACKEND_INVALID_REQUEST},
        {"user data value not a text", "UpdateUserData", R"({"Data":{"a":"1","b":2}})", true, 400,
         platform::BACKEND_INVALID_REQUEST},
        {"keys not a list", "GetUserData", R"({"Keys":"PlayerData"})", true, 400, platform::BACKEND_INVALID_REQUEST},
        {"statistics not a list", "UpdatePlayerStatistics", R"({"Statistics":{"Plays":1}})", true, 400,
         platform::BACKEND_INVALID_REQUEST},
        {"forged page token", "GetInventoryItems", R"({"ContinuationToken":"i1;DROP TABLE accounts"})", true, 400,
         platform::BACKEND_INVALID_REQUEST},
        {"unknown request", "DropEverything", "{}", true, 404, platform::BACKEND_UNKNOWN_REQUEST},
        {"too deep", "UpdateUserData", std::string(100, '[') + std::string(100, ']'), true, 400,
         platform::BACKEND_INVALID_REQUEST},
        {"over 64 KiB", "UpdateUserData", "{\"Data\":{\"a\":\"" + std::string(70 * 1024, 'x') + "\"}}", true, 413,
         platform::BACKEND_REQUEST_TOO_LARGE},
        {"far over 64 KiB", "UpdateUserData", std::string(300 * 1024, ' '), true, 413, platform::BACKEND_REQUEST_TOO_LARGE},
    };
    for (const auto& c : cases) {
        auto r = Raw(c.name, c.body, c.withToken ? token : "");
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
        EXPECT_EQ(r.Code(), c.code) << c.what;
        EXPECT_TRUE(r.body["error"]["errorMessage"].is_string()) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    // Token and body are fine here, so the method alone causes the 405.
    auto get = Raw("GetTitleData", "{}", token, platform::HttpMethod::Get);
    EXPECT_EQ(get.status, 405);
}

// Five requests are allowed and eight are sent, so three are refused. This shows as well that the
// login does not count towards the five. The clock stands still during the loop, which keeps the
// count exact however slowly the test runs.
TEST_P(BackendDoorTest, TheRateLimitAnswers1199) {
    auto options = DefaultOptions();
    options.seed.rateRequests = 5;
    Start(options);
    std::string token = Guest("busy");
    int refused = 0;
    for (int i = 0; i < 8; ++i)
        if (Call("GetTitleData", Json::object(), token).Code() == platform::BACKEND_RATE_LIMITED) ++refused;
    EXPECT_EQ(refused, 3);
    // Moving on by the full length of the window is enough to let the same session through again.
    now += options.seed.rateSeconds;
    EXPECT_EQ(Call("GetTitleData", Json::object(), token).status, 200);
}

// With two items to a page, the four hairs need more than one request, and each follow-up repeats
// the store along with the token from the last answer. The ids are compared as a list, so an item
// that is skipped, repeated or out of order fails the test.
TEST_P(BackendDoorTest, TheCatalogPagesByStore) {
    auto options = DefaultOptions();
    options.pageSize = 2;
    Start(options);
    std::string token = Guest("pages");
    Json seen = Json::array();
    std::string cursor;
    int pages = 0;
    do {
        Json body = {{"Store", {{"AlternateId", {{"Type", "FriendlyId"}, {"Value", "Hairs"}}}}}};
        if (!cursor.empty()) body["ContinuationToken"] = cursor;
        auto r = Call("SearchItems", body, token);
        for (const auto& item : r.Data()["Items"]) seen.push_back(item["Id"]);
        cursor = r.Data()["ContinuationToken"].is_string() ? r.Data()["ContinuationToken"].get<std::string>() : "";
    } while (!cursor.empty() && ++pages < 10);
    EXPECT_EQ(seen, (Json{"7afec6af-a4f1-4ed3-9348-762425ce6c9b", "cabelo_cacheado", "cabelo_moicano", "cabelo_loiro"}));
    auto unknown = Call("SearchItems", {{"Store", {{"Id", "no-store"}}}}, token);
    EXPECT_EQ(unknown.Code(), platform::BACKEND_ITEM_NOT_FOUND);
}

// Each TEST_P of BackendDoorTest in this file runs once per value listed here, with DoorName
// supplying the last part of the test's name. A new door needs a value here and a branch in both
// Start and DoorName.
INSTANTIATE_TEST_SUITE_P(Doors, BackendDoorTest, ::testing::Values(BackendDoor::InProcess, BackendDoor::Server),
                         testsupport::DoorName);

// The router itself: concurrency, mutation, files.
class BackendServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("backend-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run that was cut off would change what the database tests find,
        // so the directory is emptied first. The test's name in the path keeps tests of this class
        // apart.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(GAME_ASSETS_DIR);
        auto seed = platform::BackendSeed::LoadDefault();
        ASSERT_TRUE(seed);
        options.seed = *seed;
    }
    // The tests hold their service in a local variable, so it is released before the directory is
    // removed.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Login(platform::BackendService& s, const std::string& id) {
        auto a = s.Handle("LoginWithCustomID", Json{{"CustomId", id}, {"CreateAccount", true}}.dump(), "");
        // Turning the ticket into a string throws if the login gave none, so a failed login ends
        // the test here.
        return a.body["data"]["SessionTicket"];
    }
    std::filesystem::path dir;
    platform::BackendServiceOptions options;
};

TEST_F(BackendServiceTest, TwoThreadsBuyingWhatTheAccountCanPayOnce) {
    auto service = platform::BackendService::Open(options);
    ASSERT_TRUE(service);
    std::string token = Login(*service, "racer");
    ASSERT_TRUE(service->Handle("GrantCurrency", R"({"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Amount":120,"Cause":"MatchEnd","Reference":"m"})", token).Ok());
    ASSERT_TRUE(service->Handle("GrantCurrency", R"({"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Amount":120,"Cause":"MatchEnd","Reference":"n"})", token).Ok());
    // 240 coins: either 200-coin shirt, not both.
    std::atomic<int> wins{0};
    // The two threads buy different items, so a refusal cannot come from the item being owned
    // already; the balance has to decide. The counter is atomic because both threads may add to
    // it.
    auto buy = [&](const char* item) {
        Json body = {{"ItemId", item}, {"CurrencyId", "aa65d61b-87b5-4a99-b683-d3f932db1d2d"}, {"Price", 200}};
        if (service->Handle("PurchaseItem", body.dump(), token).Ok()) ++wins;
    };
    std::thread a(buy, "camiseta_amarela"), b(buy, "oculos_redondo");
    // Both threads must be joined before the counter is read and before the service and token they
    // refer to go out of scope.
    a.join();
    b.join();
    EXPECT_EQ(wins.load(), 1);
    auto inv = service->Handle("GetInventoryItems", R"({"Filter":"Type eq 'currency'"})", token);
    // One purchase leaves 240 - 200 = 40. Two that both passed the funds check would have taken
    // 400.
    EXPECT_EQ(inv.body["data"]["Items"][0]["Amount"], 40);
}

// Takes valid requests, damages them a little and asks three things of the service: the answer is
// an object, a refusal carries a numeric code and changes no table, and no balance falls below
// zero. A mutated body may still be valid and succeed; then the last rule alone is checked on the
// tables.
TEST_F(BackendServiceTest, MutatedRequestsAreAnsweredAndRefusalsChangeNothing) {
    auto service = platform::BackendService::Open(options);
    ASSERT_TRUE(service);
    std::string token = Login(*service, "mutant");
    const std::pair<const char*, const char*> valid[] = {
        {"PurchaseItem", R"({"ItemId":"camiseta_amarela","Amount":1,"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Price":200})"},
        {"GrantCurrency", R"({"CurrencyId":"aa65d61b-87b5-4a99-b683-d3f932db1d2d","Amount":120,"Cause":"MatchEnd","Reference":"m1"})"},
        {"UpdateUserData", R"({"Data":{"PlayerData":"{\"PlayerMoney\":1}"}})"},
        {"UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"Plays","Value":1}]})"},
        {"ExecuteFunction", R"({"FunctionName":"AddFriend","FunctionParameter":{"BackendIdToAdd":"x"}})"},
    };
    auto snapshot = [&] {
        std::string out;
        for (const char* t : {"accounts", "user_data", "inventory", "currency", "statistics", "grants", "friends"}) {
            std::vector<platform::SqlRow> rows;
            service->Database().Run((std::string("SELECT * FROM ") + t).c_str(), {}, &rows);
            for (const auto& row : rows)
                for (const auto& v : row) out += v.s + std::to_string(v.i) + ",";
            out += ";";
        }
        return out;
    };
    // The fixed seed gives the same sequence of edits on each run, so a failure can be repeated;
    // the failing body is printed with it.
    std::mt19937 rng(1234);
    // Punctuation and digits make up much of this set, so edits often hit the structure or a
    // number and not just the text.
    const std::string alphabet = "{}[]\":,0123456789-.etruflanxIDP \\";
    for (int round = 0; round < 600; ++round) {
        // With five requests and 600 rounds, each one is mutated 120 times.
        const auto& [name, text] = valid[round % std::size(valid)];
        std::string body = text;
        int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can use up the text, and the modulo in the next line needs a size above zero.
        for (int e = 0; e < edits && !body.empty(); ++e) {
            size_t at = rng() % body.size();
            switch (rng() % 3) {
                case 0: body[at] = alphabet[rng() % alphabet.size()]; break;
                case 1: body.erase(at, 1); break;
                default: body.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            }
        }
        // This is taken anew in each round, because a request that succeeded earlier may have
        // changed the tables.
        std::string before = snapshot();
        auto answer = service->Handle(name, body, token);
        ASSERT_TRUE(answer.body.is_object()) << body;
        if (!answer.Ok()) {
            EXPECT_TRUE(answer.body["error"]["errorCode"].is_number_integer()) << body;
            EXPECT_EQ(snapshot(), before) << name << " " << body;
        }
        auto coins = service->Database().One("SELECT MIN(amount) FROM currency", {});
        ASSERT_TRUE(coins);
        EXPECT_GE((*coins)[0].i, 0);
    }
}

TEST_F(BackendServiceTest, AFirstVersionFileIsMigrated) {
    std::string path = (dir / "old.sqlite").string();
    {
        platform::SqliteDatabase old;
        ASSERT_EQ(old.Open(path, {}), platform::SqliteDatabase::OpenResult::Opened);
        // This is the layout of version 1, with the coins as a column of accounts. It must stay as
        // written even when the current layout changes, since it stands for files that already
        // exist.
        ASSERT_TRUE(old.Exec(
            "CREATE TABLE accounts(player_id TEXT PRIMARY KEY, custom_id TEXT UNIQUE NOT NULL,"
            " display_name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL, coins INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE user_data(player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(player_id, key));"
            "CREATE TABLE inventory(player_id TEXT NOT NULL, item_id TEXT NOT NULL, PRIMARY KEY(player_id, item_id));"
            "INSERT INTO accounts VALUES('p1', 'veteran', 'Velho', 0, 75);"
            "INSERT INTO inventory VALUES('p1', 'camiseta_verde');"
            "PRAGMA user_version=1;"));
    }
    options.databasePath = path;
    auto service = platform::BackendService::Open(options);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->Database().UserVersion(), 2);
    // The login must find the old row by its custom id. Had it made a new account instead, the
    // balance would be 0 and not 75.
    std::string token = Login(*service, "veteran");
    auto coins = service->Handle("GetInventoryItems", R"({"Filter":"Type eq 'currency'"})", token);
    EXPECT_EQ(coins.body["data"]["Items"][0]["Amount"], 75);
    auto items = service->Handle("GetInventoryItems", "{}", token);
    EXPECT_EQ(items.body["data"]["Items"][0]["Id"], "camiseta_verde");
}

// Two kinds of file the service cannot use are handled differently. One with a higher version than
// its own is refused and stays byte for byte the same, so a newer program can go on using it. One
// that is no database is renamed with .corrupt added, and the service starts with a fresh file in
// its place.
TEST_F(BackendServiceTest, ANewerFileIsRefusedUntouchedAndAnUnreadableOneMovedAside) {
    std::string newer = (dir / "newer.sqlite").string();
    {
        platform::SqliteDatabase db;
        db.Open(newer, {});
        db.Exec("CREATE TABLE future(x); PRAGMA user_version=9;");
    }
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The bytes are read after the block above has closed the database, so nothing is still
    // waiting to be written.
    std::string original = bytes(newer);
    options.databasePath = newer;
    std::string whyNot;
    EXPECT_FALSE(platform::BackendService::Open(options, &whyNot));
    EXPECT_NE(whyNot.find("newer"), std::string::npos) << whyNot;
    EXPECT_EQ(bytes(newer), original);

    std::string broken = (dir / "broken.sqlite").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the service opens it.
    std::ofstream(broken, std::ios::binary) << std::string(4096, 'z');
    options.databasePath = broken;
    auto service = platform::BackendService::Open(options, &whyNot);
    ASSERT_TRUE(service) << whyNot;
    EXPECT_EQ(bytes(broken + ".corrupt"), std::string(4096, 'z'));
    EXPECT_FALSE(Login(*service, "fresh").empty());
}

// A ticket starts with the player and the expiry time, here `p42.1000`. The forged rows swap one
// part and keep the rest: substr(3) skips the player, substr(8) the player, the dot and the four
// digits. Both must fail, because the remainder was made for the old values. The expiry second
// itself still counts as valid, so 1000 passes and 1001 does not.
TEST_F(BackendServiceTest, TicketsProveThePlayerUntilTheyExpire) {
    const std::string key = "0123456789abcdef-key";
    std::string ticket = platform::BackendService::Ticket(key, "p42", 1000);
    struct Case {
        const char* what;
        std::string key;
        std::string ticket;
        int64_t now;
        bool valid;
    } cases[] = {
        {"fresh", key, ticket, 999, true},
        {"at expiry", key, ticket, 1000, true},
        {"expired", key, ticket, 1001, false},
        {"other key", "another-key-0123456789", ticket, 999, false},
        {"other player", key, "p43" + ticket.substr(3), 999, false},
        {"later expiry", key, "p42.2000" + ticket.substr(8), 999, false},
        {"cut short", key, ticket.substr(0, ticket.size() - 1), 999, false},
        {"garbage", key, "...", 0, false},
    };
    for (const auto& c : cases) {
        std::string id;
        EXPECT_EQ(platform::BackendService::CheckTicket(c.key, c.ticket, c.now, &id), c.valid) << c.what;
        // The id is compared for valid tickets alone; nothing is expected of it after a refusal.
        if (c.valid) {
            EXPECT_EQ(id, "p42");
        }
    }
}

// The border is tested to the second: 20:59:59 still belongs to the old week and 21:00:00 to the
// new one. The last check goes to one second before the following reset, 20:59:59 a week later,
// and must still find the same version. The time is passed in, so the clock needs no setting.
TEST_F(BackendServiceTest, WeeklyVersionTurnsAt21OnTheResetDay) {
    auto service = platform::BackendService::Open(options);
    ASSERT_TRUE(service);
    const int64_t sunday2059 = 1798405140;  // Sunday 20:59 UTC
    EXPECT_EQ(service->WeeklyVersion(sunday2059 + 60), service->WeeklyVersion(sunday2059) + 1);
    EXPECT_EQ(service->WeeklyVersion(sunday2059 + 59), service->WeeklyVersion(sunday2059));
    EXPECT_EQ(service->WeeklyVersion(sunday2059 + 60 + 7 * 86400 - 1), service->WeeklyVersion(sunday2059) + 1);
}

// The key is read when the owner alone has rights to the file, and refused once the group or
// others may read it, even if the content is good. The first row ends in a newline that must not
// become part of the key, as files written by an editor often have one.
TEST_F(BackendServiceTest, TheTicketKeyFileMustBeTheOwnersAlone) {
    struct Case {
        const char* what;
        std::string content;
        std::filesystem::perms mode;
        bool read;
    } cases[] = {
        {"owner only", "a-key-of-sixteen-or-more\n", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, true},
        {"read-only owner", "a-key-of-sixteen-or-more", std::filesystem::perms::owner_read, true},
        {"group may read", "a-key-of-sixteen-or-more", std::filesystem::perms::owner_read | std::filesystem::perms::group_read, false},
        {"anyone may read", "a-key-of-sixteen-or-more", std::filesystem::perms::owner_read | std::filesystem::perms::others_read, false},
        {"too short", "short", std::filesystem::perms::owner_read, false},
    };
    for (const auto& c : cases) {
        auto path = dir / "ticket.key";
        std::filesystem::remove(path);
        std::ofstream(path) << c.content;
        // The rights are set after writing, because a file its owner may only read could not be
        // opened for writing.
        std::filesystem::permissions(path, c.mode);
        std::string whyNot;
        auto key = platform::ReadTicketKeyFile(path.string(), &whyNot);
        EXPECT_EQ(key.has_value(), c.read) << c.what << ": " << whyNot;
        if (key) {
            EXPECT_EQ(*key, "a-key-of-sixteen-or-more") << c.what;
        }
        // Full rights for the owner are given back, so a read-only file does not hinder its
        // removal in the next round or in TearDown.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // A file that does not exist gives an empty result like the refused ones, and the reason
    // argument may be left out.
    EXPECT_FALSE(platform::ReadTicketKeyFile((dir / "missing.key").string()));
}
