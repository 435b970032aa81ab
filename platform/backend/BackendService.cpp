/*
 * Answers a game client's named requests with JSON, from an SQLite database and the rules of the
 * seed. Handle is the way in: it bounds and parses the body, takes the mutex, lets
 * LoginWithCustomID open a session and sends other names through Authenticate and RateLimited to
 * Dispatch. Dispatch picks the method, and ExecuteFunction is a second dispatcher for calls
 * wrapped in a function name. The methods read members through Fields and put writes that belong
 * together into one db.Transaction. They share the database, the clock, the rate table and the
 * presence map, and count on Handle holding the mutex.
 */
#include "platform/backend/BackendService.h"

#include "engine/core/JsonText.h"
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "platform/backend/GameTicket.h"

namespace platform {

using Json = nlohmann::json;

namespace {

constexpr int64_t WEEK = 7 * 86400;
// Limits on what one request may carry. The sizes count bytes of UTF-8, not characters, and
// MAX_ID_BYTES is what Fields::Text allows when the caller names no other length.
constexpr size_t MAX_KEYS = 64;
constexpr size_t MAX_KEY_BYTES = 128;
constexpr size_t MAX_VALUE_BYTES = 32 * 1024;
constexpr size_t MAX_ID_BYTES = 128;

// Writes two lowercase digits per byte, high half first, so the byte 47 (0x2f) becomes "2f".
std::string Hex(const unsigned char* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

// Gives twice as many characters as bytes: 16 bytes make a 32-character token, 8 bytes a
// 16-character player id. The result is empty when the random source fails, which callers have to
// check before they store it.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1) return {};
    return Hex(buf.data(), buf.size());
}

// Tokens are kept only as their digest, so a copied database opens no session.
std::string Digest(std::string_view text) {
    // SHA-256 gives 32 bytes, so the stored text has 64 characters. Login and Authenticate must
    // use the same digest, or no stored session would be found again.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), out, &n, EVP_sha256(), nullptr);
    return Hex(out, n);
}

// The one shape for refusals: an HTTP status beside a body with the finer errorCode and a message,
// while Data wraps successes under "data".
BackendAnswer Error(int status, int code, std::string message) {
    return {status, Json{{"error", {{"errorCode", code}, {"errorMessage", std::move(message)}}}}};
}
BackendAnswer Bad(std::string message) { return Error(400, BACKEND_INVALID_REQUEST, std::move(message)); }
BackendAnswer Data(Json data) { return {200, Json{{"data", std::move(data)}}}; }

// Reads request members by type; the first problem is kept and answered as a bad request.
struct Fields {
    // A reference, not a copy, so the JSON read from must outlive the Fields.
    const Json& o;
    std::string problem;

    // Reports an absent member just when it is required. An optional one gives null without a
    // problem, and the readers below turn that into their fallback.
    const Json* Get(const char* name, bool required) {
        const Json* v = engine::JsonFind(o, name);
        if (!v && required && problem.empty()) problem = std::string("missing member '") + name + "'";
        return v;
    }
    // An empty result can mean absent, unreadable or really empty. Callers test Ok() before using
    // the value, and test for empty themselves where that is not allowed.
    std::string Text(const char* name, bool required = true, size_t maxBytes = MAX_ID_BYTES) {
        const Json* v = Get(name, required);
        if (!v) return {};
        if (!v->is_string() || v->get_ref<const std::string&>().size() > maxBytes) {
            if (problem.empty()) problem = std::string("member '") + name + "' is not a text of the allowed length";
            return {};
        }
        return v->get<std::string>();
    }
    // Both bounds are included. A number written as 3.0 is refused because JSON holds it as a
    // floating value, and the fallback comes back in that case too, so Ok() has to be checked.
    int64_t Int(const char* name, bool required, int64_t fallback, int64_t lo, int64_t hi) {
        const Json* v = Get(name, required);
        if (!v) return fallback;
        auto value = engine::JsonAs<int64_t>(*v);
        if (!v->is_number_integer() || !value || *value < lo || *value > hi) {
            if (problem.empty()) problem = std::string("member '") + name + "' is not a whole number in range";
            return fallback;
        }
        return *value;
    }
    bool Bool(const char* name, bool fallback) {
        const Json* v = Get(name, false);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            if (problem.empty()) problem = std::string("member '") + name + "' is not true/false";
            return fallback;
        }
        return v->get<bool>();
    }
    const Json* Object(const char* name, bool required) { return Container(name, required, false); }
    const Json* List(const char* name, bool required) { return Container(name, required, true); }
    // Serves Object and List with one check. Null means either an absent optional member or one of
    // the wrong kind, and the problem text tells them apart.
    const Json* Container(const char* name, bool required, bool list) {
        const Json* v = Get(name, required);
        if (v && (list ? !v->is_array() : !v->is_object())) {
            if (problem.empty()) problem = std::string("member '") + name + (list ? "' is not a list" : "' is not an object");
            return nullptr;
        }
        return v;
    }
    bool Ok() const { return problem.empty(); }
};

// Text length in 16-bit units, as the game counts display names.
size_t Utf16Length(std::string_view s) {
    // Counts the first byte of each UTF-8 sequence and skips the continuation bytes (10xxxxxx). A
    // first byte from 0xF0 up starts a character outside the 16-bit range, which takes two units:
    // a two-byte "é" counts 1, a four-byte emoji counts 2.
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// "i<offset>" continuation tokens; anything else is refused.
std::optional<int64_t> ParseToken(const std::string& token) {
    // No token means the first page, so the offset is 0.
    if (token.empty()) return 0;
    // Ten characters leave at most nine digits after the "i", so the offset cannot pass 999999999
    // and the sum below cannot overflow.
    if (token.size() < 2 || token.size() > 10 || token[0] != 'i') return std::nullopt;
    int64_t v = 0;
    for (size_t i = 1; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return std::nullopt;
        v = v * 10 + (token[i] - '0');
    }
    return v;
}

// The offset a listing asks for (from its continuation token) and its page size; empty with
// the problem in `f` when either does not read.
std::optional<int64_t> ReadPage(Fields& f, int pageSize, int64_t* count) {
    *count = std::min<int64_t>(f.Int("Count", false, BACKEND_MAX_PAGE, 1, BACKEND_MAX_PAGE), pageSize);
    // Both members are read before Ok() is tested, so the first of them that fails gives the
    // message. The count was already cut to the page size of the service, and a client that asks
    // for more gets a shorter page and a token for the rest.
    std::string token = f.Text("ContinuationToken", false);
    if (!f.Ok()) return std::nullopt;
    auto offset = ParseToken(token);
    if (!offset) f.problem = "unknown continuation token";
    return offset;
}

// A null token tells the client that the listing is complete. With 45 entries, next = 20 gives
// "i20" and next = 45 gives null.
Json PageToken(int64_t next, int64_t total) { return next < total ? Json("i" + std::to_string(next)) : Json(nullptr); }

// Builds a catalog entry in the shape the client reads. The price sits in one option with one
// amount, in the seed's currency.
Json ItemJson(const BackendCatalogItem& item, const std::string& currency) {
    // Starting from Json::array() makes an item without images answer with an empty list, where a
    // plain Json would stay null.
    Json images = Json::array();
    for (const auto& [tag, url] : item.images) images.push_back({{"Tag", tag}, {"Url", url}});
    Json refs = Json::array();
    for (const auto& id : item.bundle) refs.push_back({{"Id", id}});
    return {{"Id", item.id},
            {"Tags", item.tags},
            {"Images", images},
            {"ItemReferences", refs},
            {"AlternateIds", Json::array()},
            {"PriceOptions", Json::array({{{"Amounts", Json::array({{{"ItemId", currency}, {"Amount", item.price}}})}}})}};
}

// Reads "host:tcp:udp" from the right, so the host itself may hold colons. For "host:7000:7001"
// the last colon is at 9 and the one before at 4, which gives "host", 7000 and 7001. The outputs
// may already be changed when it returns false.
bool SplitGameServer(const std::string& text, std::string& host, int& tcp, int& udp) {
    auto a = text.rfind(':');
    if (a == std::string::npos || a == 0) return false;
    auto b = text.rfind(':', a - 1);
    if (b == std::string::npos || b == 0) return false;
    host = text.substr(0, b);
    try {
        // stoi stops at the first character that is not a digit, so the used count is compared
        // with the length of the part; otherwise "70x" would pass as 70. Text without digits, or a
        // number too big for an int, throws and lands in the catch below.
        size_t used = 0;
        tcp = std::stoi(text.substr(b + 1, a - b - 1), &used);
        if (used != a - b - 1) return false;
        udp = std::stoi(text.substr(a + 1), &used);
        if (used != text.size() - a - 1) return false;
    } catch (...) {
        return false;
    }
    return tcp > 0 && tcp < 65536 && udp > 0 && udp < 65536;
}


}  // namespace

std::string BackendAnswer::Text() const { return engine::DumpJson(body); }

namespace {
// The steps build on each other: the second copies accounts.coins into the currency table and then
// drops the column, so the copy has to stay ahead of the drop.
std::vector<SqliteDatabase::Migration> Schema() {
    return {
        // 1: accounts with their coins, user data and owned items.
        [](SqliteDatabase& db) {
            return db.Exec(
                "CREATE TABLE accounts(player_id TEXT PRIMARY KEY, custom_id TEXT UNIQUE NOT NULL,"
                " display_name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL, coins INTEGER NOT NULL DEFAULT 0);"
                "CREATE TABLE user_data(player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                " PRIMARY KEY(player_id, key));"
                "CREATE TABLE inventory(player_id TEXT NOT NULL, item_id TEXT NOT NULL, PRIMARY KEY(player_id, item_id));");
        },
        // 2: currencies apart (never below 0), statistics by version, grants, friends, sessions.
        [](SqliteDatabase& db) {
            // The CHECK makes SQLite refuse a write that would take an amount below 0, behind the
            // balance test in Purchase. The version in the key of statistics lets weekly results
            // stand beside each other, so a new week starts without deleting the old one.
            return db.Exec(
                "CREATE TABLE currency(player_id TEXT NOT NULL, currency_id TEXT NOT NULL,"
                " amount INTEGER NOT NULL CHECK(amount >= 0), PRIMARY KEY(player_id, currency_id));"
                "CREATE TABLE statistics(player_id TEXT NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL,"
                " value INTEGER NOT NULL, PRIMARY KEY(player_id, name, version));"
                "CREATE TABLE grants(player_id TEXT NOT NULL, cause TEXT NOT NULL, reference TEXT NOT NULL,"
                " amount INTEGER NOT NULL, at INTEGER NOT NULL);"
                "CREATE INDEX grants_by_cause ON grants(player_id, cause, reference);"
                "CREATE TABLE friends(player_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY(player_id, friend_id));"
                "CREATE TABLE sessions(token_digest TEXT PRIMARY KEY, player_id TEXT NOT NULL, last_used INTEGER NOT NULL);"
                "INSERT INTO currency(player_id, currency_id, amount) SELECT player_id, 'coins', coins FROM accounts;"
                "ALTER TABLE accounts DROP COLUMN coins;");
        },
    };
}
}  // namespace

BackendService::BackendService(BackendServiceOptions opts) : options(std::move(opts)) {
    // A page of 0 entries would hand out the same continuation token for ever, so the size is at
    // least 1.
    options.pageSize = std::clamp(options.pageSize, 1, BACKEND_MAX_PAGE);
    // Whole seconds since 1970 in UTC. Session times, grant windows, rate limits and the weekly
    // reset are all measured with this clock, so replacing it through SetClock moves them
    // together.
    clock = [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
}

std::unique_ptr<BackendService> BackendService::Open(BackendServiceOptions options, std::string* whyNot) {
    std::unique_ptr<BackendService> service(new BackendService(std::move(options)));
    auto result = service->db.Open(service->options.databasePath, Schema(), whyNot);
    // A database that was moved aside is not a failure: the service goes on with the new, empty
    // one, and the log line is the trace that accounts start over.
    if (result == SqliteDatabase::OpenResult::MovedAsideCorrupt)
        engine::Log::Warning("[Backend] The database did not read; it was moved aside as .corrupt and a new one made");
    // Whether the database is open decides the outcome, not the kind of result, so the caller gets
    // null when there is nothing to work on.
    if (!service->db.IsOpen()) return nullptr;
    // Coins moved over from the first schema were kept under a placeholder id.
    service->db.Run("UPDATE currency SET currency_id = ?1 WHERE currency_id = 'coins'", {service->options.seed.currency});
    return service;
}

void BackendService::SetClock(Clock c) {
    // Handle reads the clock under the same mutex, so a swap waits until a running request is
    // done.
    std::lock_guard lock(mutex);
    clock = std::move(c);
}

int64_t BackendService::Now() const { return clock(); }

void BackendService::SetPresence(const std::string& playerId, bool online) {
    // The entry made here outranks the age of the sessions in IsOnline, in both directions: false
    // shows a player as offline even if a session was used a second ago.
    std::lock_guard lock(mutex);
    presence[playerId] = online;
}

// Numbers the ranking weeks: 0 before the first reset, then one more at each reset. With Sunday
// and hour 21, first is 3 * 86400 + 21 * 3600 = 334800, so 334799 gives 0, 334800 gives 1 and
// 334800 + 604800 = 939600 gives 2. A change of the reset day or hour moves the borders of past
// weeks too, while stored rows keep their number.
int64_t BackendService::WeeklyVersion(int64_t t) const {
    int resetDay = 0;  // Sunday
    static const char* DAYS[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    auto it = options.seed.titleData.find("DayOfWeekResetRanking");
    if (it != options.seed.titleData.end()) {
        std::string name = it->second;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // The day may be given by name in any case or by number, 0 for Sunday. A text that matches
        // neither leaves Sunday in force.
        for (int d = 0; d < 7; ++d)
            if (name == DAYS[d] || name == std::to_string(d)) resetDay = d;
    }
    // 1970-01-01 was a Thursday (4); the first reset is on the first reset day at the hour.
    int64_t first = static_cast<int64_t>((resetDay - 4 + 7) % 7) * 86400 + options.seed.weeklyResetHour * 3600LL;
    // Without this, a time shortly before the first reset would also come out as 1, because
    // integer division rounds towards zero.
    if (t < first) return 0;
    return (t - first) / WEEK + 1;
}

// The statistic used as ranking is named by the title data, not by code. An empty text means that
// none is configured.
std::string BackendService::RankingName() {
    auto it = options.seed.titleData.find("UsedRanking");
    return it == options.seed.titleData.end() ? std::string() : it->second;
}

BackendAnswer BackendService::Handle(std::string_view name, std::string_view body, std::string_view sessionToken) {
    // The size is tested before parsing, so a body that is too large costs no parse.
    if (body.size() > BACKEND_MAX_BODY_BYTES)
        return Error(413, BACKEND_REQUEST_TOO_LARGE, "request body over " + std::to_string(BACKEND_MAX_BODY_BYTES) + " bytes");
    std::string whyNot;
    // A request without a body counts as one with no members, so calls such as GetTitleData need
    // not send "{}".
    auto parsed = engine::ParseJsonLimited(body.empty() ? std::string_view("{}") : body, &whyNot);
    if (!parsed) return Bad("body is not JSON: " + whyNot);
    if (!parsed->is_object()) return Bad("body is not an object");
    // From here to the return requests run one at a time. Parsing is done before, as it touches no
    // shared state.
    std::lock_guard lock(mutex);
    try {
        Caller caller;
        // Login is the one request that works without a session, so it is handled before
        // Authenticate. It counts against the custom id, and the "login:" prefix keeps that key
        // apart from the player ids used further down.
        if (name == "LoginWithCustomID") {
            Fields f{*parsed, {}};
            std::string custom = f.Text("CustomId", false);
            if (RateLimited("login:" + custom)) return Error(429, BACKEND_RATE_LIMITED, "too many requests");
            return Login(*parsed);
        }
        if (!Authenticate(sessionToken, &caller)) return Error(401, BACKEND_NOT_AUTHENTICATED, "unknown or missing session");
        // The count is kept per player, so it has to follow Authenticate, which finds out who the
        // player is.
        if (RateLimited(caller.playerId)) return Error(429, BACKEND_RATE_LIMITED, "too many requests");
        return Dispatch(name, *parsed, caller);
    } catch (const std::exception& e) {
        // Ends a transaction that the exception may have left open, since later requests use the
        // same connection.
        db.Exec("ROLLBACK;");
        engine::Log::Error(std::string("[Backend] request failed: ") + e.what());
        return Error(500, BACKEND_INTERNAL, "internal error");
    }
}

// Counts requests in fixed windows per key and says whether this one is over the limit. With 600
// requests per 60 seconds, the 600th in a window passes and the 601st is refused. A window that
// began at 1000 ends at 1060, however many refused calls fall into it.
bool BackendService::RateLimited(const std::string& key) {
    int64_t now = clock();
    // Callers that went quiet are forgotten, so made-up ids cannot grow the table for ever.
    if (rate.size() > 10000)
        for (auto it = rate.begin(); it != rate.end();)
            it = now - it->second.first >= options.seed.rateSeconds ? rate.erase(it) : std::next(it);
    auto& [start, count] = rate[key];
    // A new key starts with start 0 and count 0, which is long past, so its first request opens a
    // window. The second test opens a new one when the clock was set back; otherwise the old count
    // would hold until the clock caught up.
    if (now - start >= options.seed.rateSeconds || now < start) {
        start = now;
        count = 0;
    }
    return ++count > options.seed.rateRequests;
}

bool BackendService::Authenticate(std::string_view token, Caller* caller) {
    // Tokens made by Login have 32 characters, so longer input is turned away before it is hashed
    // and looked up.
    if (token.empty() || token.size() > 128) return false;
    std::string digest = Digest(token);
    auto row = db.One("SELECT player_id FROM sessions WHERE token_digest = ?1", {digest});
    if (!row) return false;
    caller->playerId = (*row)[0].s;
    // Presence needs minutes, not every request: a write at most every 30 s per session.
    db.Run("UPDATE sessions SET last_used = ?1 WHERE token_digest = ?2 AND last_used < ?1 - 30", {clock(), digest});
    return true;
}

BackendAnswer BackendService::Dispatch(std::string_view name, const Json& body, const Caller& caller) {
    // A request may name the caller, never anyone else.
    for (const char* member : {"BackendId", "PlayerId"}) {
        // Looks at the top level of the body. ExecuteFunction makes the same test for the id
        // inside its function parameters, which this loop does not reach.
        const Json* id = engine::JsonFind(body, member);
        if (id && (!id->is_string() || id->get<std::string>() != caller.playerId))
            return Error(403, BACKEND_NOT_ALLOWED, std::string(member) + " names another player");
    }
    if (name == "GetAccountInfo") return AccountInfo(caller);
    if (name == "UpdateUserTitleDisplayName") return UpdateDisplayName(body, caller);
    if (name == "GetUserData") return GetUserData(body, caller);
    if (name == "UpdateUserData") return UpdateUserData(body, caller);
    if (name == "GetTitleData") return TitleData();
    if (name == "GetPlayerStatistics") return GetStatistics(body, caller);
    if (name == "UpdatePlayerStatistics") return UpdateStatistics(body, caller);
    if (name == "GetLeaderboard") return Leaderboard(body, caller, false);
    if (name == "GetLeaderboardAroundPlayer") return Leaderboard(body, caller, true);
    if (name == "GetInventoryItems") return Inventory(body, caller);
    if (name == "SearchItems") return SearchItems(body);
    if (name == "PurchaseItem") return Purchase(body, caller);
    if (name == "GrantCurrency") return Grant(body, caller);
    if (name == "ExecuteFunction") return ExecuteFunction(body, caller);
    if (name == "GetFriendsList") return Data(Friends(caller));
    // Known names that are not served get their own error code, so a client can tell them from a
    // misspelled request.
    if (name == "LinkCustomID" || name == "UnlinkCustomID" || name == "AddUsernamePassword")
        return Error(400, BACKEND_NOT_SUPPORTED, "not available yet");
    return Error(404, BACKEND_UNKNOWN_REQUEST, "unknown request");
}

// Finds or creates the account of a custom id and opens a session for it. The plain token leaves
// in this answer and the database gets its digest, so it cannot be read back later. Sessions the
// player already has stay valid.
BackendAnswer BackendService::Login(const Json& body) {
    Fields f{body, {}};
    std::string custom = f.Text("CustomId");
    // Without CreateAccount an unknown id is refused, so a mistyped id does not make a new account
    // unasked.
    bool create = f.Bool("CreateAccount", false);
    if (!f.Ok()) return Bad(f.problem);
    if (custom.empty()) return Bad("member 'CustomId' is empty");
    // Platform ids wait for their token check.
    if (custom.find("PS_") != std::string::npos) return Error(403, BACKEND_NOT_ALLOWED, "this kind of id is not accepted");
    std::string playerId;
    bool created = false;
    std::string token = RandomHex(16);
    if (token.empty()) return Error(500, BACKEND_INTERNAL, "no random source");
    // Account, starting coins and session are written in one transaction, so a failure does not
    // leave an account without its currency row. Purchase relies on that row, because its UPDATE
    // changes nothing when there is none.
    bool ok = db.Transaction([&] {
        auto row = db.One("SELECT player_id FROM accounts WHERE custom_id = ?1", {custom});
        if (row) {
            playerId = (*row)[0].s;
        } else {
            if (!create) return false;
            playerId = RandomHex(8);
            created = true;
            if (playerId.empty() ||
                !db.Run("INSERT INTO accounts(player_id, custom_id, created) VALUES(?1, ?2, ?3)", {playerId, custom, clock()}) ||
                !db.Run("INSERT INTO currency(player_id, currency_id, amount) VALUES(?1, ?2, ?3)",
                        {playerId, options.seed.currency, options.seed.newAccountCoins}))
                return false;
        }
        return db.Run("INSERT INTO sessions(token_digest, player_id, last_used) VALUES(?1, ?2, ?3)",
                      {Digest(token), playerId, clock()});
    });
    if (!ok) {
        // playerId is still empty when the lookup found nothing and no account was asked for. A
        // failed insert after that leaves it set and is answered as an internal error.
        if (playerId.empty()) return Error(404, BACKEND_ACCOUNT_NOT_FOUND, "no account with this id");
        return Error(500, BACKEND_INTERNAL, "login failed");
    }
    return Data({{"PlayerId", playerId},
                 {"SessionTicket", token},
                 {"NewlyCreated", created},
                 {"EntityToken", {{"Entity", {{"Id", "t" + playerId}, {"Type", "title_player_account"}}}}},
                 {"MasterEntity", {{"Id", playerId}, {"Type", "master_player_account"}}}});
}

BackendAnswer BackendService::AccountInfo(const Caller& caller) {
    auto row = db.One("SELECT display_name FROM accounts WHERE player_id = ?1", {caller.playerId});
    if (!row) return Error(404, BACKEND_ACCOUNT_NOT_FOUND, "no account");
    return Data({{"PlayerId", caller.playerId}, {"TitleDisplayName", (*row)[0].s}, {"Username", ""}});
}

BackendAnswer BackendService::UpdateDisplayName(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    // The 200 bytes are a first bound on the input. A 16-bit unit takes at most 3 bytes in UTF-8,
    // so the 25 units allowed below need 75 and no valid name is cut off here.
    std::string name = f.Text("DisplayName", true, 200);
    if (!f.Ok()) return Bad(f.problem);
    size_t n = Utf16Length(name);
    if (n < 3 || n > 25) return Bad("display name must have 3 to 25 characters");
    db.Run("UPDATE accounts SET display_name = ?1 WHERE player_id = ?2", {name, caller.playerId});
    return Data({{"DisplayName", name}});
}

// Without Keys the answer holds the player's whole data; with an empty list it holds nothing. Keys
// that are not stored are left out of the answer instead of being reported.
BackendAnswer BackendService::GetUserData(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    const Json* keys = f.List("Keys", false);
    if (!f.Ok()) return Bad(f.problem);
    Json data = Json::object();
    std::vector<SqlRow> rows;
    db.Run("SELECT key, value FROM user_data WHERE player_id = ?1 ORDER BY key", {caller.playerId}, &rows);
    std::vector<std::string> wanted;
    if (keys) {
        for (const Json& k : *keys) {
            if (!k.is_string()) return Bad("member 'Keys' holds something that is not a text");
            wanted.push_back(k.get<std::string>());
        }
    }
    for (const auto& row : rows) {
        if (keys && std::find(wanted.begin(), wanted.end(), row[0].s) == wanted.end()) continue;
        data[row[0].s] = row[1].s;
    }
    return Data({{"Data", data}});
}

// Adds or replaces the keys that are sent and leaves the others as they are. The whole request is
// checked before the first write, and the writes share a transaction, so one bad entry means
// nothing changes.
BackendAnswer BackendService::UpdateUserData(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    const Json* data = f.Object("Data", true);
    if (!f.Ok()) return Bad(f.problem);
    if (data->size() > MAX_KEYS) return Bad("too many keys");
    for (auto it = data->begin(); it != data->end(); ++it) {
        if (it.key().empty() || it.key().size() > MAX_KEY_BYTES) return Bad("a key is empty or too long");
        // Values must already be texts, so a client that wants to keep a number or a structure has
        // to send it as a string.
        if (!it->is_string() || it->get_ref<const std::string&>().size() > MAX_VALUE_BYTES)
            return Bad("value of '" + it.key() + "' is not a text of the allowed length");
    }
    bool ok = db.Transaction([&] {
        for (auto it = data->begin(); it != data->end(); ++it)
            if (!db.Run("INSERT INTO user_data(player_id, key, value) VALUES(?1, ?2, ?3)"
                        " ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value",
                        {caller.playerId, it.key(), it->get<std::string>()}))
                return false;
        return true;
    });
    if (!ok) return Error(500, BACKEND_INTERNAL, "user data not saved");
    return Data(Json::object());
}

BackendAnswer BackendService::TitleData() {
    Json data = Json::object();
    for (const auto& [k, v] : options.seed.titleData) data[k] = v;
    return Data({{"Data", data}});
}

BackendAnswer BackendService::GetStatistics(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    const Json* names = f.List("StatisticNames", true);
    if (!f.Ok()) return Bad(f.problem);
    std::string ranking = RankingName();
    int64_t current = WeeklyVersion(clock());
    Json out = Json::array();
    for (const Json& n : *names) {
        if (!n.is_string()) return Bad("member 'StatisticNames' holds something that is not a text");
        std::string name = n.get<std::string>();
        // The ranking is read from the running week and other statistics from version 0, so right
        // after a reset the ranking has no row yet.
        int64_t version = name == ranking ? current : 0;
        auto row = db.One("SELECT value FROM statistics WHERE player_id = ?1 AND name = ?2 AND version = ?3",
                          {caller.playerId, name, version});
        // A statistic without a row is left out of the answer, so a client must treat a missing
        // name as not yet set.
        if (row) out.push_back({{"StatisticName", name}, {"Value", (*row)[0].i}, {"Version", version}});
    }
    return Data({{"Statistics", out}});
}

// Checks the whole list against the seed's rules and then writes it in one transaction, so a
// refused entry stops the entries before it as well. The client sends a match's points for a
// weekly sum and the new value itself for other statistics.
BackendAnswer BackendService::UpdateStatistics(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    const Json* list = f.List("Statistics", true);
    if (!f.Ok()) return Bad(f.problem);
    if (list->size() > 16) return Bad("too many statistics");
    std::string ranking = RankingName();
    int64_t week = WeeklyVersion(clock());
    // Holds a checked result until the list is through; value is the final number to store, not
    // the difference.
    struct Change {
        std::string name;
        int64_t version;
        int64_t value;
    };
    std::vector<Change> changes;
    for (const Json& entry : *list) {
        if (!entry.is_object()) return Bad("a statistic is not an object");
        Fields e{entry, {}};
        std::string name = e.Text("StatisticName");
        int64_t value = e.Int("Value", true, 0, INT32_MIN, INT32_MAX);
        if (!e.Ok()) return Bad(e.problem);
        const BackendStatisticRule* rule = nullptr;
        // The loop does not stop at a match, so the last fitting rule in the seed wins. A rule
        // with nameFromTitleData stands for whatever statistic is the ranking at present.
        for (const auto& r : options.seed.statistics)
            if ((!r.name.empty() && r.name == name) || (!r.nameFromTitleData.empty() && name == ranking && !ranking.empty()))
                rule = &r;
        if (!rule) return Error(400, BACKEND_STATISTIC_REFUSED, "unknown statistic " + name);
        int64_t version = rule->weeklySum ? week : 0;
        auto row = db.One("SELECT value FROM statistics WHERE player_id = ?1 AND name = ?2 AND version = ?3",
                          {caller.playerId, name, version});
        int64_t old = row ? (*row)[0].i : 0;
        // With 100 stored and maxIncrease 30, a weekly sum that is sent 20 gives next 120 and
        // increase 20. In the other mode sending 120 gives the same two numbers, and sending 140
        // is refused for an increase of 40.
        int64_t next = rule->weeklySum ? old + value : value;
        int64_t increase = rule->weeklySum ? value : value - old;
        // A rule with maxIncrease also refuses a drop. A rule without it leaves the change free
        // and bounds just the result, through min and max.
        if (rule->maxIncrease && (increase < 0 || increase > *rule->maxIncrease))
            return Error(400, BACKEND_STATISTIC_REFUSED, name + " changes by more than one match allows");
        if ((rule->min && next < *rule->min) || (rule->max && next > *rule->max))
            return Error(400, BACKEND_STATISTIC_REFUSED, name + " is out of range");
        changes.push_back({name, version, next});
    }
    bool ok = db.Transaction([&] {
        for (const auto& c : changes)
            if (!db.Run("INSERT INTO statistics(player_id, name, version, value) VALUES(?1, ?2, ?3, ?4)"
                        " ON CONFLICT(player_id, name, version) DO UPDATE SET value = excluded.value",
                        {caller.playerId, c.name, c.version, c.value}))
                return false;
        return true;
    });
    if (!ok) return Error(500, BACKEND_INTERNAL, "statistics not saved");
    return Data(Json::object());
}

// Lists one version of a statistic by falling value. With aroundPlayer the page is laid around the
// caller and StartPosition has no effect. The board is read in full, because a position is the
// index of a row in the sorted result.
BackendAnswer BackendService::Leaderboard(const Json& body, const Caller& caller, bool aroundPlayer) {
    Fields f{body, {}};
    std::string name = f.Text("StatisticName");
    int64_t count = f.Int("MaxResultsCount", false, 10, 1, 100);
    int64_t start = f.Int("StartPosition", false, 0, 0, 1000000);
    std::string ranking = RankingName();
    int64_t current = name == ranking ? WeeklyVersion(clock()) : 0;
    // Past weeks of the ranking can be asked for, but not future ones. Another statistic has
    // current 0, so 0 is the one version accepted for it.
    int64_t version = f.Int("Version", false, current, 0, current);
    if (!f.Ok()) return Bad(f.problem);
    std::vector<SqlRow> rows;
    // The player id breaks ties, so players with equal values keep the same order from one page to
    // the next.
    db.Run("SELECT s.player_id, s.value, a.display_name FROM statistics s JOIN accounts a ON a.player_id = s.player_id"
           " WHERE s.name = ?1 AND s.version = ?2 ORDER BY s.value DESC, s.player_id ASC",
           {name, version}, &rows);
    if (aroundPlayer) {
        int64_t mine = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i][0].s == caller.playerId) mine = static_cast<int64_t>(i);
        if (mine < 0) {
            auto me = db.One("SELECT display_name FROM accounts WHERE player_id = ?1", {caller.playerId});
            // A caller without a value is shown at the end with 0. The row is added to this answer
            // and not to the database.
            rows.push_back({SqlValue(caller.playerId), SqlValue(int64_t{0}), SqlValue(me ? (*me)[0].s : "")});
            mine = static_cast<int64_t>(rows.size()) - 1;
        }
        // Puts the caller in the middle: with count 10 and position 20 the page runs from 16 to
        // 25. Near the top it begins at 0, so position 2 gives 0 to 9.
        start = std::max<int64_t>(0, mine - (count - 1) / 2);
    }
    Json board = Json::array();
    for (int64_t i = start; i < static_cast<int64_t>(rows.size()) && i < start + count; ++i) {
        const auto& r = rows[static_cast<size_t>(i)];
        board.push_back({{"Position", i}, {"StatValue", r[1].i}, {"DisplayName", r[2].s}, {"PlayerId", r[0].s}});
    }
    return Data({{"Leaderboard", board}, {"Version", version}});
}

// Answers two kinds of listing, told apart by the exact filter text: the coin balance as a single
// entry, or a page of the owned items. An empty filter means the items.
BackendAnswer BackendService::Inventory(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    std::string filter = f.Text("Filter", false);
    int64_t count = 0;
    auto offset = ReadPage(f, options.pageSize, &count);
    if (!offset) return Bad(f.problem);
    Json items = Json::array();
    if (filter == "Type eq 'currency'") {
        items.push_back({{"Id", options.seed.currency}, {"Amount", Coins(caller.playerId)}});
        return Data({{"Items", items}, {"ContinuationToken", nullptr}});
    }
    if (!filter.empty() && filter != "Type eq 'catalogItem'") return Bad("unknown filter");
    auto total = db.One("SELECT COUNT(*) FROM inventory WHERE player_id = ?1", {caller.playerId});
    std::vector<SqlRow> rows;
    // The fixed order by item_id is what makes an offset from an earlier page point to the right
    // place.
    db.Run("SELECT item_id FROM inventory WHERE player_id = ?1 ORDER BY item_id LIMIT ?2 OFFSET ?3",
           {caller.playerId, count, *offset}, &rows);
    for (const auto& r : rows) items.push_back({{"Id", r[0].s}, {"Amount", 1}});
    int64_t next = *offset + static_cast<int64_t>(rows.size());
    // An empty page ends the listing, since next would then equal the offset just asked for and
    // the client would repeat itself. With 3 items and a page of 2, the first page gives "i2" and
    // the second gives null.
    return Data({{"Items", items}, {"ContinuationToken", rows.empty() ? Json(nullptr) : PageToken(next, total ? (*total)[0].i : 0)}});
}

// Pages through the catalog, narrowed to one store if the request names one. A store is a view on
// the catalog: it holds the items whose first tag equals the store's tag, so the order of an
// item's tags in the seed matters.
BackendAnswer BackendService::SearchItems(const Json& body) {
    Fields f{body, {}};
    const Json* store = f.Object("Store", false);
    int64_t count = 0;
    auto offset = ReadPage(f, options.pageSize, &count);
    if (!offset) return Bad(f.problem);
    const BackendStore* chosen = nullptr;
    // A store can be named by its id or by an alternate id of type FriendlyId. A Store object with
    // neither matches nothing and is answered as not found, unlike a request without Store, which
    // lists the whole catalog.
    if (store) {
        Fields s{*store, {}};
        std::string id = s.Text("Id", false);
        const Json* alternate = s.Object("AlternateId", false);
        std::string friendly;
        if (alternate) {
            Fields a{*alternate, {}};
            std::string type = a.Text("Type");
            friendly = a.Text("Value");
            if (!a.Ok()) return Bad(a.problem);
            if (type != "FriendlyId") return Bad("unknown alternate id type");
        }
        if (!s.Ok()) return Bad(s.problem);
        for (const auto& st : options.seed.stores)
            if ((!id.empty() && st.id == id) || (!friendly.empty() && st.friendlyId == friendly)) chosen = &st;
        if (!chosen) return Error(404, BACKEND_ITEM_NOT_FOUND, "no such store");
    }
    std::vector<const BackendCatalogItem*> found;
    for (const auto& item : options.seed.catalog)
        if (!chosen || (!item.tags.empty() && item.tags[0] == chosen->tag)) found.push_back(&item);
    Json items = Json::array();
    int64_t total = static_cast<int64_t>(found.size());
    for (int64_t i = *offset; i < total && i < *offset + count; ++i)
        items.push_back(ItemJson(*found[static_cast<size_t>(i)], options.seed.currency));
    // An offset past the end gives no items and next = total, so the token is null and the client
    // stops.
    int64_t next = std::min(total, *offset + count);
    return Data({{"Items", items}, {"ContinuationToken", PageToken(next, total)}});
}

// A player without a row in this currency counts as having 0.
int64_t BackendService::Coins(const std::string& playerId) {
    auto row = db.One("SELECT amount FROM currency WHERE player_id = ?1 AND currency_id = ?2", {playerId, options.seed.currency});
    return row ? (*row)[0].i : 0;
}

bool BackendService::Owns(const std::string& playerId, const std::string& itemId) {
    return db.One("SELECT 1 FROM inventory WHERE player_id = ?1 AND item_id = ?2", {playerId, itemId}).has_value();
}

// Sells one catalog item, together with the contents of its bundle. The price comes from the
// client but must equal the catalog's, so a client that shows an outdated price is refused and not
// charged something else.
BackendAnswer BackendService::Purchase(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    std::string itemId = f.Text("ItemId");
    std::string currency = f.Text("CurrencyId");
    int64_t price = f.Int("Price", true, 0, 0, INT32_MAX);
    // The bounds allow just 1, so a request for several pieces is refused as a bad one; the value
    // itself is not needed afterwards.
    int64_t amount = f.Int("Amount", false, 1, 1, 1);
    if (!f.Ok()) return Bad(f.problem);
    (void)amount;
    const BackendCatalogItem* item = options.seed.FindItem(itemId);
    if (!item) return Error(404, BACKEND_ITEM_NOT_FOUND, "no such item");
    if (currency != options.seed.currency || price != item->price)
        return Error(400, BACKEND_WRONG_PRICE, "the price does not match the catalog");
    // Tested before the transaction, so a bundle with an unknown part is turned down before coins
    // are touched.
    for (const auto& part : item->bundle)
        if (!options.seed.FindItem(part)) return Error(404, BACKEND_ITEM_NOT_FOUND, "the bundle names an unknown item");
    // Filled inside the transaction when a rule says no. If its body is still null after a
    // failure, a database write went wrong and the answer is an internal error.
    BackendAnswer refusal;
    int64_t balance = 0;
    bool ok = db.Transaction([&] {
        // Ownership and balance are read inside the transaction that spends the coins, so both
        // still hold when the writes follow.
        if (Owns(caller.playerId, item->id)) {
            refusal = Error(400, BACKEND_ALREADY_OWNED, "item already owned");
            return false;
        }
        balance = Coins(caller.playerId);
        if (balance < price) {
            refusal = Error(400, BACKEND_INSUFFICIENT_FUNDS, "not enough coins");
            return false;
        }
        // Follows the UPDATE below so the answer can name the new balance without another read:
        // 500 coins and a price of 300 give 200.
        balance -= price;
        if (!db.Run("UPDATE currency SET amount = amount - ?1 WHERE player_id = ?2 AND currency_id = ?3",
                    {price, caller.playerId, options.seed.currency}) ||
            !db.Run("INSERT INTO inventory(player_id, item_id) VALUES(?1, ?2)", {caller.playerId, item->id}))
            return false;
        for (const auto& part : item->bundle)
            if (!db.Run("INSERT OR IGNORE INTO inventory(player_id, item_id) VALUES(?1, ?2)", {caller.playerId, part}))
                return false;
        return true;
    });
    if (!ok) return refusal.body.is_null() ? Error(500, BACKEND_INTERNAL, "purchase failed") : refusal;
    Json granted = Json::array({{{"Id", item->id}}});
    for (const auto& part : item->bundle) granted.push_back({{"Id", part}});
    return Data({{"Items", granted}, {"Balance", balance}});
}

// Checks the form of the request and leaves the decision to GrantByRule, which the match functions
// use as well, so coins from both ways obey the same rules.
BackendAnswer BackendService::Grant(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    std::string currency = f.Text("CurrencyId");
    int64_t amount = f.Int("Amount", true, 0, 1, 1000000);
    std::string cause = f.Text("Cause");
    std::string reference = f.Text("Reference", false);
    if (!f.Ok()) return Bad(f.problem);
    if (currency != options.seed.currency) return Error(400, BACKEND_GRANT_REFUSED, "unknown currency");
    return GrantByRule(caller, cause, reference, amount);
}

// Pays out coins if the seed has a rule for the cause and its conditions hold. The grants table is
// the memory for this: each payout leaves a row, and later calls look there for the same
// reference, the period or the base of a share.
BackendAnswer BackendService::GrantByRule(const Caller& caller, const std::string& cause, const std::string& reference,
                                          int64_t amount) {
    const std::string& currency = options.seed.currency;
    const BackendGrantRule* rule = options.seed.FindGrant(cause);
    if (!rule) return Error(400, BACKEND_GRANT_REFUSED, "unknown cause");
    if (rule->oncePerReference && reference.empty()) return Error(400, BACKEND_GRANT_REFUSED, "this cause needs a reference");
    // A rule without amounts leaves the amount free at this point, which suits a share, where the
    // bound depends on an earlier grant.
    if (!rule->amounts.empty() && std::find(rule->amounts.begin(), rule->amounts.end(), amount) == rule->amounts.end())
        return Error(400, BACKEND_GRANT_REFUSED, "amount not allowed for this cause");
    BackendAnswer refusal;
    int64_t balance = 0;
    // Read once, so the window test and the stored time use the same moment.
    int64_t now = clock();
    bool ok = db.Transaction([&] {
        auto refuse = [&](const char* why) {
            refusal = Error(400, BACKEND_GRANT_REFUSED, why);
            return false;
        };
        if (rule->oncePerReference &&
            db.One("SELECT 1 FROM grants WHERE player_id = ?1 AND cause = ?2 AND reference = ?3", {caller.playerId, cause, reference}))
            return refuse("already granted for this reference");
        // Counts per cause, whatever the reference. With a window of 86400, a grant at 1000 blocks
        // the cause until 87399, and 87400 is accepted again.
        if (rule->windowSeconds > 0 &&
            db.One("SELECT 1 FROM grants WHERE player_id = ?1 AND cause = ?2 AND at > ?3",
                   {caller.playerId, cause, now - rule->windowSeconds}))
            return refuse("already granted in this period");
        if (!rule->shareOf.empty()) {
            // The base must have been granted to the same player under the same reference, so the
            // base grant has to come first.
            auto base = db.One("SELECT amount FROM grants WHERE player_id = ?1 AND cause = ?2 AND reference = ?3",
                               {caller.playerId, rule->shareOf, reference});
            if (!base) return refuse("nothing to take a share of");
            // Integer division rounds the limit down: 50 percent of 75 gives 37, so 37 is accepted
            // and 38 refused.
            if (amount > (*base)[0].i * rule->sharePercent / 100) return refuse("amount over the share");
        }
        // The grant row and the coins belong together: coins without the row could be claimed
        // again, and a row without the coins would block a payout that did not happen. The upsert
        // also covers a player who has no balance row yet.
        if (!db.Run("INSERT INTO grants(player_id, cause, reference, amount, at) VALUES(?1, ?2, ?3, ?4, ?5)",
                    {caller.playerId, cause, reference, amount, now}) ||
            !db.Run("INSERT INTO currency(player_id, currency_id, amount) VALUES(?1, ?2, ?3)"
                    " ON CONFLICT(player_id, currency_id) DO UPDATE SET amount = amount + excluded.amount",
                    {caller.playerId, currency, amount}))
            return false;
        balance = Coins(caller.playerId);
        return true;
    });
    if (!ok) return refusal.body.is_null() ? Error(500, BACKEND_INTERNAL, "grant failed") : refusal;
    return Data({{"Amount", amount}, {"Balance", balance}});
}

// Serves three function names and treats a name that is neither of the two coin grants as
// AddMatchRanking, so ExecuteFunction must pass no others. The match id serves as the grant's
// reference, which ties the match bonus to the match coins when the rule takes a share of them.
BackendAnswer BackendService::MatchFunction(const std::string& name, const Json& p, const Caller& caller) {
    Fields a{p, {}};
    std::string match = a.Text("MatchId");
    // An empty match id would be one shared reference for different matches, so it is refused like
    // a missing one.
    if (a.Ok() && match.empty()) a.problem = "member 'MatchId' is empty";
    if (name == "GrantMatchCoins") {
        // The amount follows the outcome: the first amount of the match-end rule for a win,
        // the second for a loss.
        bool won = a.Bool("Won", false);
        // Bool treats its member as optional and would read a missing Won as a loss, so its
        // presence is tested here.
        if (!engine::JsonFind(p, "Won") && a.Ok()) a.problem = "missing member 'Won'";
        if (!a.Ok()) return Bad(a.problem);
        const BackendGrantRule* rule = options.seed.FindGrant(MATCH_COINS_CAUSE);
        if (!rule || rule->amounts.size() < 2) return Error(400, BACKEND_GRANT_REFUSED, "no match coins configured");
        return GrantByRule(caller, MATCH_COINS_CAUSE, match, rule->amounts[won ? 0 : 1]);
    }
    if (name == "GrantMatchBonus") {
        int64_t amount = a.Int("Amount", true, 0, 1, 1000000);
        if (!a.Ok()) return Bad(a.problem);
        return GrantByRule(caller, MATCH_BONUS_CAUSE, match, amount);
    }
    // AddMatchRanking: once per match, at most the ranking statistic's cap per match.
    int64_t points = a.Int("Points", true, 0, INT32_MIN, INT32_MAX);
    if (!a.Ok()) return Bad(a.problem);
    std::string ranking = RankingName();
    const BackendStatisticRule* rule = nullptr;
    // Takes the last rule bound to the title data's ranking name; rules with a fixed name are
    // passed over, even if they name the same statistic.
    for (const auto& r : options.seed.statistics)
        if (!r.nameFromTitleData.empty()) rule = &r;
    if (ranking.empty() || !rule) return Error(400, BACKEND_STATISTIC_REFUSED, "no ranking configured");
    int64_t cap = rule->maxIncrease.value_or(0);
    // Points beyond the cap are cut, not refused: with a cap of 30, 50 adds 30 and -5 adds 0.
    // Without maxIncrease the cap is 0 and nothing is added.
    int64_t added = std::clamp<int64_t>(points, 0, cap);
    int64_t version = rule->weeklySum ? WeeklyVersion(clock()) : 0;
    int64_t now = clock();
    int64_t total = 0;
    BackendAnswer refusal;
    bool ok = db.Transaction([&] {
        // The grants table also remembers rankings, under a cause of their own and with points in
        // place of coins. The row is written even when 0 points were added, so the match counts as
        // used.
        if (db.One("SELECT 1 FROM grants WHERE player_id = ?1 AND cause = ?2 AND reference = ?3",
                   {caller.playerId, MATCH_RANKING_CAUSE, match})) {
            refusal = Error(400, BACKEND_STATISTIC_REFUSED, "ranking already added for this match");
            return false;
        }
        if (!db.Run("INSERT INTO grants(player_id, cause, reference, amount, at) VALUES(?1, ?2, ?3, ?4, ?5)",
                    {caller.playerId, MATCH_RANKING_CAUSE, match, added, now}) ||
            !db.Run("INSERT INTO statistics(player_id, name, version, value) VALUES(?1, ?2, ?3, ?4)"
                    " ON CONFLICT(player_id, name, version) DO UPDATE SET value = value + excluded.value",
                    {caller.playerId, ranking, version, added}))
            return false;
        // The sum is made by the database, so it is read back inside the transaction for the
        // answer.
        auto row = db.One("SELECT value FROM statistics WHERE player_id = ?1 AND name = ?2 AND version = ?3",
                          {caller.playerId, ranking, version});
        total = row ? (*row)[0].i : 0;
        return true;
    });
    if (!ok) return refusal.body.is_null() ? Error(500, BACKEND_INTERNAL, "ranking not saved") : refusal;
    return Data(FunctionResult({{"StatisticName", ranking}, {"Added", added}, {"Value", total}}));
}

// Asks the presence map first and falls back on the newest session. With onlineSeconds at 300, a
// session last used 300 seconds ago still counts as online and one of 301 seconds does not.
bool BackendService::IsOnline(const std::string& playerId) {
    auto it = presence.find(playerId);
    if (it != presence.end()) return it->second;
    auto row = db.One("SELECT MAX(last_used) FROM sessions WHERE player_id = ?1", {playerId});
    // MAX over no rows gives one row holding NULL, so the kind is tested before the number is
    // used; a player without sessions is offline.
    return row && (*row)[0].kind == SqlValue::Kind::Int && (*row)[0].i >= clock() - options.seed.onlineSeconds;
}

// Builds two lists in the same order, one with names and one with the online state. The join
// leaves out a friend who has no account row.
Json BackendService::Friends(const Caller& caller) {
    std::vector<SqlRow> rows;
    db.Run("SELECT f.friend_id, a.display_name FROM friends f JOIN accounts a ON a.player_id = f.friend_id"
           " WHERE f.player_id = ?1 ORDER BY f.friend_id",
           {caller.playerId}, &rows);
    Json list = Json::array(), status = Json::array();
    for (const auto& r : rows) {
        list.push_back({{"PlayerId", r[0].s}, {"DisplayName", r[1].s}});
        status.push_back({{"PlayerId", r[0].s}, {"IsOnline", IsOnline(r[0].s)}});
    }
    return {{"friendsList", list}, {"friendsStatusList", status}};
}

Json BackendService::FunctionResult(Json value) { return {{"FunctionResult", std::move(value)}, {"Logs", Json::array()}}; }

// Reports a refusal inside a successful answer: FunctionResult is null and the reason stands in
// Logs. A client has to look there, as the HTTP status does not show it.
Json BackendService::FunctionError(std::string message, int code) {
    return {{"FunctionResult", nullptr},
            {"Logs", Json::array({{{"Level", "Error"}, {"Message", std::move(message)}, {"Data", {{"apiError", {{"errorCode", code}}}}}}})}};
}

// Gives the address from the options. An address that does not split is reported with Success
// false inside the result, not as an HTTP error.
Json BackendService::RequestServer(const Caller& caller) {
    std::string host;
    int tcp = 0, udp = 0;
    if (!SplitGameServer(options.gameServer, host, tcp, udp))
        return {{"Success", false}, {"Error", "Nenhum servidor disponível"}};
    // The order of Ports carries the meaning, as the entries have no names: first TCP, then UDP.
    Json answer = {{"Success", true},
                   {"Error", ""},
                   {"IPV4Address", host},
                   {"Ports", Json::array({{{"Num", tcp}}, {{"Num", udp}}})}};
    // The ticket binds the player id to an expiry time, counted from the service's clock. Without
    // a key the member is missing from the answer.
    if (!options.ticketKey.empty()) answer["Ticket"] = Ticket(options.ticketKey, caller.playerId, clock() + options.ticketSeconds);
    return answer;
}

// Second dispatcher, for calls that carry a function name and its parameters. Bad input gets an
// HTTP error as elsewhere, while results are wrapped by FunctionResult.
BackendAnswer BackendService::ExecuteFunction(const Json& body, const Caller& caller) {
    Fields f{body, {}};
    std::string name = f.Text("FunctionName");
    const Json* params = f.Object("FunctionParameter", false);
    // Read for its type alone: a value that is not true or false is refused, and otherwise it has
    // no effect.
    f.Bool("GeneratePlayStreamEvent", false);
    if (!f.Ok()) return Bad(f.problem);
    // Static, so the reference below stays valid when the request has no parameters.
    static const Json EMPTY = Json::object();
    const Json& p = params ? *params : EMPTY;
    const Json* named = engine::JsonFind(p, "BackendId");
    if (named && (!named->is_string() || named->get<std::string>() != caller.playerId))
        return Error(403, BACKEND_NOT_ALLOWED, "BackendId names another player");
    Fields a{p, {}};
    if (name == "RequestServer" || name == "RequestServerV2") {
        // Region must be present and a text, but it does not influence the answer.
        a.Text("Region");
        if (!a.Ok()) return Bad(a.problem);
        return Data(FunctionResult(RequestServer(caller)));
    }
    if (name == "GetFriends" || name == "GetFriendsStatus") {
        // Makes BackendId required here. That it names the caller was settled above, so the value
        // is not needed again.
        a.Text("BackendId");
        if (!a.Ok()) return Bad(a.problem);
        Json friends = Friends(caller);
        // Both names share one query; the status variant drops the list with the names.
        if (name == "GetFriendsStatus") friends.erase("friendsList");
        return Data(FunctionResult(friends));
    }
    if (name == "AddFriend" || name == "RemoveFriend") {
        a.Text("BackendId");
        std::string other = a.Text(name == "AddFriend" ? "BackendIdToAdd" : "BackendIdToRemove");
        if (!a.Ok()) return Bad(a.problem);
        if (other == caller.playerId) return Data(FunctionError("A player cannot be his own friend", BACKEND_NOT_ALLOWED));
        if (!db.One("SELECT 1 FROM accounts WHERE player_id = ?1", {other}))
            return Data(FunctionError("No such player", BACKEND_ACCOUNT_NOT_FOUND));
        if (name == "AddFriend") {
            // Looks at the caller's side of the friendship. If just the other side exists, the
            // insert below adds the missing row and ignores the one that is there.
            if (db.One("SELECT 1 FROM friends WHERE player_id = ?1 AND friend_id = ?2", {caller.playerId, other}))
                return Data(FunctionError("Users are already friends", BACKEND_USERS_ALREADY_FRIENDS));
            // A friendship is two rows, one for each side, so that Friends can search by player_id
            // alone. Both are written in one transaction to keep the sides equal.
            bool ok = db.Transaction([&] {
                return db.Run("INSERT OR IGNORE INTO friends(player_id, friend_id) VALUES(?1, ?2)", {caller.playerId, other}) &&
                       db.Run("INSERT OR IGNORE INTO friends(player_id, friend_id) VALUES(?1, ?2)", {other, caller.playerId});
            });
            if (!ok) return Error(500, BACKEND_INTERNAL, "friend not added");
            return Data(FunctionResult("Amigo adicionado"));
        }
        bool ok = db.Transaction([&] {
            // Deletes both directions at once. Removing someone who is not a friend deletes
            // nothing and still answers as done.
            return db.Run("DELETE FROM friends WHERE (player_id = ?1 AND friend_id = ?2) OR (player_id = ?2 AND friend_id = ?1)",
                          {caller.playerId, other});
        });
        if (!ok) return Error(500, BACKEND_INTERNAL, "friend not removed");
        return Data(FunctionResult("Amigo removido"));
    }
    if (name == "GrantMatchCoins" || name == "GrantMatchBonus" || name == "AddMatchRanking") {
        BackendAnswer answer = MatchFunction(name, p, caller);
        // Coin grants answer like GrantCurrency, inside the function's result.
        if (answer.Ok() && name != "AddMatchRanking") answer.body = Data(FunctionResult(answer.body["data"])).body;
        return answer;
    }
    return Error(404, BACKEND_UNKNOWN_REQUEST, "unknown function");
}

std::string BackendService::Ticket(const std::string& key, const std::string& playerId, int64_t expiry) {
    return SignGameTicket(key, playerId, expiry);
}

bool BackendService::CheckTicket(const std::string& key, const std::string& ticket, int64_t now, std::string* playerId) {
    return CheckGameTicket(key, ticket, now, playerId);
}

}  // namespace platform
