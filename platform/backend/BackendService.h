#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendSeed.h"
#include "platform/backend/SqliteDatabase.h"

namespace platform {

// Error codes of the service's answers.
enum BackendErrorCode : int {
    BACKEND_INVALID_REQUEST = 1000,  // malformed JSON, wrong types, missing members
    BACKEND_NOT_AUTHENTICATED = 1001,
    BACKEND_REQUEST_TOO_LARGE = 1002,
    BACKEND_UNKNOWN_REQUEST = 1003,
    BACKEND_ACCOUNT_NOT_FOUND = 1004,
    BACKEND_NOT_ALLOWED = 1005,  // naming another player, a refused id
    BACKEND_INSUFFICIENT_FUNDS = 1059,
    BACKEND_ITEM_NOT_FOUND = 1047,
    BACKEND_WRONG_PRICE = 1048,
    BACKEND_ALREADY_OWNED = 1049,
    BACKEND_GRANT_REFUSED = 1050,
    BACKEND_NOT_SUPPORTED = 1051,
    BACKEND_STATISTIC_REFUSED = 1052,
    BACKEND_USERS_ALREADY_FRIENDS = 1183,
    BACKEND_RATE_LIMITED = 1199,
    BACKEND_INTERNAL = 1500,
};

// Grant causes of the match functions (rules in the seed).
inline constexpr const char* MATCH_COINS_CAUSE = "MatchEnd";
inline constexpr const char* MATCH_BONUS_CAUSE = "DoublePrize";
inline constexpr const char* MATCH_RANKING_CAUSE = "MatchRanking";

// Largest request body the service reads.
inline constexpr size_t BACKEND_MAX_BODY_BYTES = 64 * 1024;
// Largest page of inventory or catalog entries.
inline constexpr int BACKEND_MAX_PAGE = 50;

struct BackendAnswer {
    int httpStatus = 200;
    nlohmann::json body;  // {"data": ...} or {"error": {"errorCode", "errorMessage"}}
    bool Ok() const { return httpStatus == 200; }
    std::string Text() const;
};

struct BackendServiceOptions {
    std::string databasePath = ":memory:";
    BackendSeed seed;
    // "HOST:TCP:UDP" answered by the server-request functions; empty: none configured.
    std::string gameServer;
    // Key of the game-server tickets; empty: tickets are not issued.
    std::string ticketKey;
    int ticketSeconds = 120;
    // Entries per catalog or inventory page (at most BACKEND_MAX_PAGE).
    int pageSize = BACKEND_MAX_PAGE;
};

// The backend service: accounts, user and title data, statistics with weekly versions,
// catalog, inventory and coins, friends and server functions, over one SQLite file.
// One request at a time; safe to call from several threads.
class BackendService {
public:
    using Clock = std::function<int64_t()>;  // seconds since the epoch, UTC

    // Null when the database cannot be opened (the reason in whyNot).
    static std::unique_ptr<BackendService> Open(BackendServiceOptions options, std::string* whyNot = nullptr);

    // Request name, JSON body and the caller's session token (empty before login).
    BackendAnswer Handle(std::string_view name, std::string_view body, std::string_view sessionToken);

    void SetClock(Clock clock);
    int64_t Now() const;
    // Presence reported by the game server overrides the session rule for that player.
    void SetPresence(const std::string& playerId, bool online);
    // The weekly version of the ranking statistic at time `t`.
    int64_t WeeklyVersion(int64_t t) const;
    SqliteDatabase& Database() { return db; }
    const BackendServiceOptions& Options() const { return options; }

    static std::string Ticket(const std::string& key, const std::string& playerId, int64_t expiry);
    static bool CheckTicket(const std::string& key, const std::string& ticket, int64_t now, std::string* playerId);

private:
    explicit BackendService(BackendServiceOptions options);
    struct Caller {
        std::string playerId;
    };
    using Json = nlohmann::json;

    BackendAnswer Dispatch(std::string_view name, const Json& body, const Caller& caller);
    bool Authenticate(std::string_view token, Caller* caller);
    bool RateLimited(const std::string& key);

    BackendAnswer Login(const Json& body);
    BackendAnswer AccountInfo(const Caller& caller);
    BackendAnswer UpdateDisplayName(const Json& body, const Caller& caller);
    BackendAnswer GetUserData(const Json& body, const Caller& caller);
    BackendAnswer UpdateUserData(const Json& body, const Caller& caller);
    BackendAnswer TitleData();
    BackendAnswer GetStatistics(const Json& body, const Caller& caller);
    BackendAnswer UpdateStatistics(const Json& body, const Caller& caller);
    BackendAnswer Leaderboard(const Json& body, const Caller& caller, bool aroundPlayer);
    BackendAnswer Inventory(const Json& body, const Caller& caller);
    BackendAnswer SearchItems(const Json& body);
    BackendAnswer Purchase(const Json& body, const Caller& caller);
    BackendAnswer Grant(const Json& body, const Caller& caller);
    // One grant of a seed cause: its amounts, its once-per-reference or period, its share.
    BackendAnswer GrantByRule(const Caller& caller, const std::string& cause, const std::string& reference, int64_t amount);
    // The match functions: coins by outcome, the bonus, the ranking points; once per match id.
    BackendAnswer MatchFunction(const std::string& name, const Json& parameters, const Caller& caller);
    BackendAnswer ExecuteFunction(const Json& body, const Caller& caller);
    Json Friends(const Caller& caller);
    Json FunctionResult(Json value);
    Json FunctionError(std::string message, int code);
    Json RequestServer(const Caller& caller);

    int64_t Coins(const std::string& playerId);
    bool Owns(const std::string& playerId, const std::string& itemId);
    bool IsOnline(const std::string& playerId);
    std::string RankingName();

    BackendServiceOptions options;
    SqliteDatabase db;
    mutable std::mutex mutex;
    Clock clock;
    std::map<std::string, std::pair<int64_t, int>> rate;  // caller -> (window start, count)
    std::map<std::string, bool> presence;
};

}  // namespace platform
