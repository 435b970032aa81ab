/*
 * Turns a named backend request into a JSON POST and folds whatever comes back into one
 * BackendCallResult. Call does the work: it joins base address and request name, adds the session
 * token when there is one, sends, then sorts the outcome into no answer, unreadable answer,
 * service error or data. LoginWithCustomId goes through Call as well and fills the session string
 * that later calls send. ConfiguredUrl picks the address a client is built with, and the shared
 * slot holds the client the game uses.
 */
#include "platform/backend/BackendClient.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"

#include <cstdlib>

#include "engine/core/Dispatcher.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/http/Url.h"

namespace platform {

using Json = nlohmann::json;

namespace {
constexpr double REQUEST_TIMEOUT_SECONDS = 15;

// A status of 0 leaves the HTTP part out of the report. Failure("GetShop", false, 0, "answer
// without data", 500) reports "GetShop failed (HTTP 500): answer without data". The report reads
// r.errorMessage because message has already been moved from.
BackendCallResult Failure(const std::string& request, bool network, int code, std::string message, int status = 0) {
    BackendCallResult r;
    r.network = network;
    r.errorCode = code;
    r.errorMessage = std::move(message);
    r.errorReport = request + " failed";
    if (status) r.errorReport += " (HTTP " + std::to_string(status) + ")";
    r.errorReport += ": " + r.errorMessage;
    return r;
}

struct SharedClient {
    std::shared_ptr<BackendClient> client;
};
// One per engine, so a new engine never talks to the previous one's client.
std::shared_ptr<BackendClient>& SharedSlot() {
    // Used only while no engine exists; a client stored here is not the one found once an engine
    // runs.
    static SharedClient noEngine;
    return engine::Engine::Exists() ? engine::Engine::Current().Local<SharedClient>().client : noEngine.client;
}
}  // namespace

BackendClient::BackendClient(std::shared_ptr<HttpClient> h, std::string url) : http(std::move(h)), baseUrl(std::move(url)) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
}

std::string BackendClient::ConfiguredUrl(const std::optional<Json>& settings, const char* environmentValue) {
    std::string url;
    if (environmentValue) url = environmentValue;
    else if (settings && settings->is_object())
        url = engine::JsonRead<std::string>(*settings, SETTINGS_KEY, "", engine::JsonSource{"settings/services.json"});
    if (url.empty()) return BackendHttpDoor::LOCAL_URL;
    auto parsed = Url::Parse(url);
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https" && parsed->scheme != "local") ||
        !parsed->userInfo.empty() || !parsed->query.empty()) {
        engine::Log::Error("[Backend] The backend address is not usable; using the in-process service");
        return BackendHttpDoor::LOCAL_URL;
    }
    return url;
}

std::string BackendClient::ConfiguredUrl() {
    return ConfiguredUrl(engine::Resources::LoadJson("settings/services.json"), std::getenv(ENVIRONMENT_VARIABLE));
}

bool BackendClient::MayCarryToken(const std::string& url) {
    auto parsed = Url::Parse(url);
    if (!parsed) return false;
    if (parsed->scheme == "https" || parsed->scheme == "local") return true;
    return parsed->scheme == "http" && (parsed->host == "127.0.0.1" || parsed->host == "localhost" || parsed->host == "[::1]");
}

void BackendClient::Call(const std::string& request, Json body, Callback done) {
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.url = JoinUrl(baseUrl, request);
    req.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
    req.headers.Set("Content-Type", "application/json");
    if (!session->empty()) {
        if (!MayCarryToken(req.url)) {
            // The refusal is posted, not called here, so that done never runs inside Call and
            // arrives in a later drain like a real answer.
            engine::MainThreadDispatcher::Post([request, done = std::move(done)] {
                if (done) done(Failure(request, true, 0, "session refused over plain http to another machine"));
            });
            return;
        }
        req.headers.Set("Authorization", *session);
    }
    req.body = engine::DumpJson(body);
    // Captures the request name and the callback but not this, so handling the answer does not
    // need the client to be alive.
    http->Send(std::move(req), [request, done = std::move(done)](const HttpResponse& response) {
        if (!done) return;
        if (!response.Answered()) {
            done(Failure(request, true, 0, response.errorText.empty() ? ToString(response.error) : response.errorText));
            return;
        }
        std::string whyNot;
        auto parsed = engine::ParseJsonLimited(response.body, &whyNot);
        if (!parsed || !parsed->is_object()) {
            done(Failure(request, false, 0, "answer is not JSON: " + whyNot, response.status));
            return;
        }
        // Looked for before the status is judged: a refusal such as the door's 405 brings its own
        // code and message, which the check below would replace with "answer without data".
        if (const Json* error = engine::JsonFind(*parsed, "error"); error && error->is_object()) {
            engine::JsonSource src{"backend answer"};
            done(Failure(request, false, engine::JsonRead<int>(*error, "errorCode", 0, src),
                         engine::JsonRead<std::string>(*error, "errorMessage", "", src), response.status));
            return;
        }
        const Json* data = engine::JsonFind(*parsed, "data");
        if (!response.Succeeded() || !data) {
            done(Failure(request, false, 0, "answer without data", response.status));
            return;
        }
        // The callback gets a reference to this local result and must copy whatever it wants to
        // keep.
        BackendCallResult ok;
        ok.ok = true;
        ok.data = *data;
        done(ok);
    });
}

void BackendClient::LoginWithCustomId(const std::string& customId, bool createAccount, Callback done) {
    // Cleared before Call reads it, so the login goes out without the old token and a failed login
    // leaves the player logged out. The player id keeps its old value until a login succeeds.
    session->clear();
    Call("LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", createAccount}},
         [session = session, player = player, done = std::move(done)](const BackendCallResult& r) {
             if (r.ok) {
                 engine::JsonSource src{"login answer"};
                 *session = engine::JsonRead<std::string>(r.data, "SessionTicket", "", src);
                 *player = engine::JsonRead<std::string>(r.data, "PlayerId", "", src);
             }
             // Runs after the session is stored, so the callback can already make calls as the
             // logged-in player.
             if (done) done(r);
         });
}

// Null until SetShared has filled the slot now in use.
std::shared_ptr<BackendClient> BackendClient::Shared() { return SharedSlot(); }
void BackendClient::SetShared(std::shared_ptr<BackendClient> client) { SharedSlot() = std::move(client); }

}  // namespace platform
