// backend_bench: 50 loopback clients buy and earn coins on backend_server's service at once;
// prints requests/s and latency percentiles, then audits every account from the database
// (balance = grants - prices of owned items, each item owned once) and fails on a coin lost
// or doubled. Also a Google Benchmark of the router alone.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Resources.h"
#include "platform/backend/BackendHttpServer.h"

using Json = nlohmann::json;

namespace {

constexpr const char* MONEY = "aa65d61b-87b5-4a99-b683-d3f932db1d2d";
// Must stay even: there are CLIENTS / 2 accounts and client c uses account c / 2, so with 51
// clients the last would index account 25 of 25, past the end.
constexpr int CLIENTS = 50;
constexpr int ROUNDS = 200;
// Checked only between rounds, so a round already begun still finishes its grant and purchase
// after the bound.
constexpr double TIME_BOUND_SECONDS = 30;

platform::BackendServiceOptions Options(const std::string& path) {
    platform::BackendServiceOptions o;
    o.databasePath = path;
    auto seed = platform::BackendSeed::LoadDefault();
    // Without a loaded seed, the options keep their own default one.
    if (seed) o.seed = *seed;
    // Far above what the load can send: 50 clients with at most 5 logins and 200 rounds of two
    // requests make 20,250.
    o.seed.rateRequests = 1000000;
    return o;
}

// Two clients share each account, so purchases and grants race on one balance.
struct Account {
    std::string customId;
    // Guards expected and bought while the clients run. customId needs no lock, being written
    // before the first thread starts.
    std::mutex lock;
    int64_t expected = 0;  // what the answers say: granted - paid
    // A multiset, so an item whose purchase was accepted twice stays here twice and can't match a
    // single owned copy in the audit.
    std::multiset<std::string> bought;
};

// Runs the clients, prints throughput and latency, then compares each account with what the server
// reports. Returns 0 only if all accounts match and no request after login went unanswered,
// otherwise 1. The catalog pointers refer into seed, which must outlive the call.
int Load(int port, const platform::BackendSeed& seed) {
    // Sized once and never grown: Account holds a mutex, so it can't be moved, and the threads
    // keep references to the elements.
    std::vector<Account> accounts(CLIENTS / 2);
    for (size_t i = 0; i < accounts.size(); ++i) accounts[i].customId = "bench-" + std::to_string(i);
    std::vector<const platform::BackendCatalogItem*> items;
    for (const auto& item : seed.catalog) items.push_back(&item);
    std::mutex latencyLock;
    std::vector<double> latencies;
    std::atomic<int> requests{0}, transportErrors{0};
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::duration<double>(TIME_BOUND_SECONDS);
    std::vector<std::thread> threads;
    for (int c = 0; c < CLIENTS; ++c) {
        // c is captured by value because the loop changes it. The rest is captured by reference,
        // which holds because the threads are joined before these locals go away.
        threads.emplace_back([&, c] {
            Account& account = accounts[static_cast<size_t>(c / 2)];
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(10, 0);
            std::vector<double> mine;
            // Times one request and returns true only for status 200. A refusal gives false
            // without counting as a transport error; only a missing answer does. The time is
            // recorded in either case.
            auto send = [&](const std::string& name, const Json& body, const std::string& token, Json* data) {
                httplib::Headers headers;
                if (!token.empty()) headers.emplace("Authorization", token);
                auto t0 = std::chrono::steady_clock::now();
                auto res = http.Post(("/" + name).c_str(), headers, body.dump(), "application/json");
                mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                ++requests;
                if (!res) {
                    // A login without an answer is tried again by the caller, so it doesn't count
                    // against the run.
                    if (name != "LoginWithCustomID") ++transportErrors;
                    return false;
                }
                // Parsing with exceptions off turns a malformed body into a discarded value, which
                // fails the is_object test instead of ending the thread.
                Json answer = Json::parse(res->body, nullptr, false);
                if (data && answer.is_object() && answer.contains("data")) *data = answer["data"];
                return res->status == 200;
            };
            Json login;
            // Fifty clients connecting at once can overrun the listen queue; a client tries again.
            bool in = false;
            for (int attempt = 0; attempt < 5 && !in; ++attempt) {
                in = send("LoginWithCustomID", {{"CustomId", account.customId}, {"CreateAccount", true}}, "", &login);
                // Waits 50, 100, 150, 200, then 250 ms, spreading the retries out.
                if (!in) std::this_thread::sleep_for(std::chrono::milliseconds(50 * (attempt + 1)));
            }
            if (!in) return;
            std::string token = login.value("SessionTicket", "");
            // Seeded with the client's number, so each client draws the same sequence in every
            // run, though the interleaving of clients still varies.
            std::mt19937 rng(static_cast<unsigned>(c));
            for (int round = 0; round < ROUNDS && std::chrono::steady_clock::now() < deadline; ++round) {
                // Both clients of an account use the same match ids: one grant wins each.
                std::string match = account.customId + "-m" + std::to_string(round);
                // The two clients of an account may draw different amounts for the same match.
                // Only the one answered with 200 adds its own amount to expected, so the sum
                // follows the grant that was accepted.
                int amount = (rng() % 2) ? 120 : 40;
                Json granted;
                if (send("GrantCurrency", {{"CurrencyId", MONEY}, {"Amount", amount}, {"Cause", "MatchEnd"}, {"Reference", match}},
                         token, &granted)) {
                    std::lock_guard lock(account.lock);
                    account.expected += amount;
                }
                const auto* item = items[rng() % items.size()];
                if (send("PurchaseItem", {{"ItemId", item->id}, {"CurrencyId", MONEY}, {"Price", item->price}}, token, nullptr)) {
                    std::lock_guard lock(account.lock);
                    account.expected -= item->price;
                    account.bought.insert(item->id);
                }
            }
            // Samples are gathered per thread and merged once at the end, so clients don't contend
            // for this lock while being timed.
            std::lock_guard lock(latencyLock);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    // After the joins, accounts and latencies are read without locks.
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    // Nearest sample by index: with 1000 sorted latencies, p 0.99 reads index 990. The min keeps p
    // = 1 inside the vector.
    auto pct = [&](double p) {
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<size_t>(p * latencies.size()))];
    };
    std::printf("%d clients, %d requests in %.2f s: %.0f requests/s; latency ms p50 %.2f p90 %.2f p99 %.2f max %.2f\n",
                CLIENTS, requests.load(), seconds, requests.load() / seconds, pct(0.5), pct(0.9), pct(0.99),
                latencies.empty() ? 0.0 : latencies.back());
    if (transportErrors) std::printf("%d requests got no answer\n", transportErrors.load());

    // The audit: every account from the server's answers and its own database rows.
    int bad = 0;
    httplib::Client http("127.0.0.1", port);
    for (auto& account : accounts) {
        auto res = http.Post("/LoginWithCustomID", Json{{"CustomId", account.customId}}.dump(), "application/json");
        Json login = res ? Json::parse(res->body, nullptr, false) : Json();
        std::string token = login.contains("data") ? login["data"].value("SessionTicket", "") : "";
        if (token.empty()) std::printf("audit login failed: %s\n", res ? res->body.c_str() : "no answer");
        httplib::Headers headers{{"Authorization", token}};
        auto coins = http.Post("/GetInventoryItems", headers, R"({"Filter":"Type eq 'currency'"})", "application/json");
        Json coinAnswer = coins ? Json::parse(coins->body, nullptr, false) : Json();
        // -1 stands for an unreadable balance and fails the balance < 0 test below, so an account
        // that gives no answer can't pass.
        int64_t balance = coinAnswer.contains("data") ? coinAnswer["data"]["Items"][0].value("Amount", int64_t{-1}) : -1;
        std::multiset<std::string> owned;
        std::string cursor;
        // Follows the continuation token from page to page until none comes back; the limit of 100
        // ends the loop even if tokens keep coming.
        for (int page = 0; page < 100; ++page) {
            Json body = {{"Filter", "Type eq 'catalogItem'"}};
            if (!cursor.empty()) body["ContinuationToken"] = cursor;
            auto inv = http.Post("/GetInventoryItems", headers, body.dump(), "application/json");
            if (!inv) break;
            Json answer = Json::parse(inv->body, nullptr, false);
            if (!answer.contains("data")) break;
            Json data = answer["data"];
            for (const auto& e : data["Items"]) owned.insert(e.value("Id", ""));
            cursor = data["ContinuationToken"].is_string() ? data["ContinuationToken"].get<std::string>() : "";
            if (cursor.empty()) break;
        }
        bool once = true;
        for (const auto& id : owned) once = once && owned.count(id) == 1;
        // The bundle's parts arrive with it, not bought on their own.
        std::multiset<std::string> boughtOnly;
        // Keeps the owned ids that were also bought. If bundle A brings part B, owned is {A, B},
        // bought is {A} and this becomes {A}, a match; a paid item that never arrived leaves the
        // sets unequal.
        for (const auto& id : owned)
            if (account.bought.count(id)) boughtOnly.insert(id);
        if (balance != account.expected || !once || boughtOnly != account.bought || balance < 0) {
            ++bad;
            std::printf("AUDIT FAILED %s: balance %lld, answers say %lld, items owned once: %s\n", account.customId.c_str(),
                        static_cast<long long>(balance), static_cast<long long>(account.expected), once ? "yes" : "no");
        }
    }
    std::printf("audit: %zu accounts, %d wrong\n", accounts.size(), bad);
    return bad == 0 && transportErrors == 0 ? 0 : 1;
}

// Recomputes the balances from the stored rows alone, independent of the answers clients received,
// and returns the number of wrong ones. Grants of 240 and one owned item priced 100 must leave
// 140.
int AuditDatabase(platform::BackendService& service) {
    // balance = granted - prices of the items bought (a bundle's parts cost nothing).
    std::vector<platform::SqlRow> rows;
    // COALESCE makes the sum 0 for a player without grants, where SUM alone gives NULL. Columns
    // are read by position below: player, balance, grants.
    service.Database().Run(
        "SELECT c.player_id, c.amount, (SELECT COALESCE(SUM(amount), 0) FROM grants g WHERE g.player_id = c.player_id)"
        " FROM currency c",
        {}, &rows);
    int bad = 0;
    for (const auto& row : rows) {
        std::vector<platform::SqlRow> items;
        service.Database().Run("SELECT item_id FROM inventory WHERE player_id = ?1", {row[0].s}, &items);
        int64_t paid = 0;
        std::set<std::string> parts;
        // All bundle parts are collected before any price is added, since a part may be listed
        // ahead of its bundle.
        for (const auto& i : items)
            if (const auto* item = service.Options().seed.FindItem(i[0].s))
                for (const auto& p : item->bundle) parts.insert(p);
        for (const auto& i : items) {
            const auto* item = service.Options().seed.FindItem(i[0].s);
            if (item && !parts.count(item->id)) paid += item->price;
        }
        if (row[1].i != row[2].i - paid) {
            ++bad;
            std::printf("DATABASE AUDIT FAILED %s: balance %lld, grants %lld, paid %lld\n", row[0].s.c_str(),
                        static_cast<long long>(row[1].i), static_cast<long long>(row[2].i), static_cast<long long>(paid));
        }
    }
    std::printf("database audit: %zu accounts, %d wrong\n", rows.size(), bad);
    return bad;
}

// Calls the service directly on an in-memory database, so no HTTP or disk time is included. Each
// iteration is one grant and one currency read.
void BM_RouterGrantAndPurchase(benchmark::State& state) {
    auto service = platform::BackendService::Open(Options(":memory:"));
    auto login = service->Handle("LoginWithCustomID", R"({"CustomId":"router","CreateAccount":true})", "");
    std::string token = login.body["data"]["SessionTicket"];
    int64_t i = 0;
    for (auto _ : state) {
        // The counter gives each grant a new reference, so no iteration repeats an earlier match.
        Json grant = {{"CurrencyId", MONEY}, {"Amount", 120}, {"Cause", "MatchEnd"}, {"Reference", std::to_string(i++)}};
        benchmark::DoNotOptimize(service->Handle("GrantCurrency", grant.dump(), token));
        benchmark::DoNotOptimize(service->Handle("GetInventoryItems", R"({"Filter":"Type eq 'currency'"})", token));
    }
}
BENCHMARK(BM_RouterGrantAndPurchase);

}  // namespace

int main(int argc, char** argv) {
    engine::Resources::SetRoot(GAME_ASSETS_DIR);
    // The process id keeps simultaneous runs in separate folders.
    auto dir = std::filesystem::temp_directory_path() / ("backend_bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int failed = 0;
    {
        // This block ends the server and service before the folder with their database is removed.
        std::shared_ptr<platform::BackendService> service =
            platform::BackendService::Open(Options((dir / "bench.sqlite").string()));
        if (!service) {
            std::fprintf(stderr, "backend_bench: the service did not open\n");
            return 1;
        }
        platform::BackendHttpServer server(service);
        // Port 0 lets the system pick a free one; the chosen port is returned.
        int port = server.Start("127.0.0.1", 0);
        if (port <= 0) {
            std::fprintf(stderr, "backend_bench: no port\n");
            return 1;
        }
        failed = Load(port, service->Options().seed);
        // Stopped first, so no request changes the rows during the database audit.
        server.Stop();
        failed += AuditDatabase(*service);
    }
    std::filesystem::remove_all(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failed) std::printf("backend_bench FAILED: coins lost or doubled\n");
    // The router benchmark runs even after a failed audit; the failure still decides the exit
    // status.
    return failed ? 1 : 0;
}
