/*
 * Runs the same test body against the backend through two routes: a transport inside the process
 * and a real HTTP server on the loopback address. Start builds the service, hands it the fixture's
 * clock and opens the route named by the test parameter, leaving baseUrl pointing at it. Requests
 * then go from Call through Raw to the HttpClient, and Raw waits for the reply. Snapshot goes
 * round the door and reads the tables from the service directly.
 */
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendHttpDoor.h"
#include "platform/backend/BackendHttpServer.h"
#include "platform/backend/BackendService.h"
#include "platform/http/HttpClient.h"
#include "tests/http/HttpFixture.h"

namespace testsupport {

enum class BackendDoor { InProcess, Server };
inline std::string DoorName(const ::testing::TestParamInfo<BackendDoor>& info) {
    return info.param == BackendDoor::InProcess ? "InProcess" : "Server";
}

// A service on a settable clock behind one of its two doors: the in-process transport, or the
// HTTP server on 127.0.0.1 with a free port. Requests travel as the game sends them.
class BackendDoorTest : public HttpTest, public ::testing::WithParamInterface<BackendDoor> {
protected:
    using Json = nlohmann::json;
    // Sunday 2026-12-27 20:59:00 UTC: a minute before the weekly reset.
    static constexpr int64_t BEFORE_RESET = 1798405140;

    void SetUp() override {
        HttpTest::SetUp();
        Start(DefaultOptions());
    }
    // The server goes first because it was built on the service. The fixture's own hold on the
    // service is dropped last, while `now`, which its clock reads, still exists.
    void TearDown() override {
        server.reset();
        http.reset();
        service.reset();
        HttpTest::TearDown();
    }

    // Builds a fresh value at each call, so a test can change it before passing it to Start. If
    // the default seed does not load, the options keep their built-in one and no failure is raised
    // here.
    static platform::BackendServiceOptions DefaultOptions() {
        platform::BackendServiceOptions o;
        auto seed = platform::BackendSeed::LoadDefault();
        if (seed) o.seed = *seed;
        return o;
    }

    // A test may call this again to swap in a service with other options. A failed ASSERT leaves
    // only this method, so after such a call in mid-test the test body goes on.
    void Start(platform::BackendServiceOptions options) {
        server.reset();
        std::string whyNot;
        service = platform::BackendService::Open(std::move(options), &whyNot);
        ASSERT_TRUE(service) << whyNot;
        // The clock reads through `this`, so adding to `now` moves the service's time at once. It
        // is set before the door opens, so requests never see another clock.
        service->SetClock([this] { return now; });
        if (GetParam() == BackendDoor::InProcess) {
            http = std::make_shared<platform::HttpClient>(
                std::vector<std::shared_ptr<platform::IHttpTransport>>{std::make_shared<platform::LocalTransport>()});
            platform::BackendHttpDoor::RegisterLocal(http->Local(), service);
            baseUrl = platform::BackendHttpDoor::LOCAL_URL;
        } else {
            http = std::make_shared<platform::HttpClient>();
            server = std::make_unique<platform::BackendHttpServer>(service);
            // Since 0 was asked for, the URL needs the returned port; a result of 0 or less counts
            // as failure.
            int port = server->Start("127.0.0.1", 0, {}, {}, &whyNot);
            ASSERT_GT(port, 0) << whyNot;
            baseUrl = "http://127.0.0.1:" + std::to_string(port);
        }
    }

    struct Reply {
        int status = 0;
        Json body;
        // Gives 0 when there is no error member, which includes a body that did not parse, so 0
        // alone does not prove success.
        int Code() const { return body.contains("error") ? body["error"].value("errorCode", 0) : 0; }
        const Json& Data() const { return body["data"]; }
    };

    Reply Raw(const std::string& name, const std::string& body, const std::string& token = {},
              platform::HttpMethod method = platform::HttpMethod::Post) {
        platform::HttpRequest req;
        req.method = method;
        req.url = baseUrl + "/" + name;
        req.body = body;
        if (!token.empty()) req.headers.Set("Authorization", token);
        Reply reply;
        bool done = false;
        http->Send(req, [&](const platform::HttpResponse& r) {
            reply.status = r.status;
            // Parsing without exceptions turns a malformed body into a discarded value instead of
            // throwing inside the callback.
            reply.body = Json::parse(r.body, nullptr, false);
            done = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return done; })) << name;
        return reply;
    }
    Reply Call(const std::string& name, const Json& body, const std::string& token = {}) {
        return Raw(name, body.dump(), token);
    }
    // Logs a new guest in; returns its session token (and its id in `playerId`).
    std::string Guest(const std::string& customId, std::string* playerId = nullptr) {
        Reply r = Call("LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
        EXPECT_EQ(r.status, 200) << r.body.dump();
        if (playerId) *playerId = r.Data().value("PlayerId", "");
        return r.Data().value("SessionTicket", "");
    }
    Reply Grant(const std::string& token, int amount, const std::string& cause, const std::string& reference) {
        return Call("GrantCurrency", {{"CurrencyId", MONEY}, {"Amount", amount}, {"Cause", cause}, {"Reference", reference}},
                    token);
    }
    int64_t Balance(const std::string& token) {
        Reply r = Call("GetInventoryItems", {{"Filter", "Type eq 'currency'"}}, token);
        // An entry without an Amount gives -1, which cannot be mistaken for an empty purse.
        return r.Data()["Items"][0].value("Amount", int64_t{-1});
    }
    // Every row of every table, to show a refused request changed nothing.
    std::string Snapshot() {
        std::string out;
        for (const char* table : {"accounts", "user_data", "inventory", "currency", "statistics", "grants", "friends"}) {
            std::vector<platform::SqlRow> rows;
            // The fixed row order makes two snapshots comparable as plain text.
            std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1, 2";
            service->Database().Run(sql.c_str(), {}, &rows);
            out += table;
            for (const auto& row : rows)
                for (const auto& v : row) out += "|" + (v.kind == platform::SqlValue::Kind::Int ? std::to_string(v.i) : v.s);
            out += "\n";
        }
        return out;
    }

    static constexpr const char* MONEY = "aa65d61b-87b5-4a99-b683-d3f932db1d2d";
    static constexpr const char* BUNDLE = "cda93910-67b5-47b5-9177-d4a0bc134ce1";
    int64_t now = BEFORE_RESET;
    std::shared_ptr<platform::BackendService> service;
    std::shared_ptr<platform::HttpClient> http;
    std::unique_ptr<platform::BackendHttpServer> server;
    std::string baseUrl;
};

}  // namespace testsupport
