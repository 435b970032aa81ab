#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"

namespace platform {

// Outcome of one backend request: the answer's data, or an error code and message.
struct BackendCallResult {
    bool ok = false;
    bool network = false;  // no answer at all (no service, time-out, refused address)
    nlohmann::json data;
    int errorCode = 0;
    std::string errorMessage;
    std::string errorReport;  // request name, status and message, for logs (never the token)
};

// The game's one client of the backend service: every operation is a named request with a
// JSON body. Holds the session of the logged-in player. Main thread only; callbacks arrive
// on the main thread, once, in a later drain.
class BackendClient {
public:
    using Callback = std::function<void(const BackendCallResult&)>;
    static constexpr const char* SETTINGS_KEY = "BackendUrl";
    static constexpr const char* ENVIRONMENT_VARIABLE = "BACKEND_URL";

    BackendClient(std::shared_ptr<HttpClient> http, std::string baseUrl);

    // BACKEND_URL when set (even empty), else "BackendUrl" of settings/services.json; empty
    // means the in-process service.
    static std::string ConfiguredUrl(const std::optional<nlohmann::json>& settings, const char* environmentValue);
    static std::string ConfiguredUrl();
    // The session token may cross plain http only to this machine.
    static bool MayCarryToken(const std::string& url);

    void Call(const std::string& request, nlohmann::json body, Callback done);
    // Logs in with a custom id and keeps the session on success.
    void LoginWithCustomId(const std::string& customId, bool createAccount, Callback done);
    bool IsLoggedIn() const { return !session->empty(); }
    void ForgetCredentials() { session->clear(); }
    const std::string& PlayerId() const { return *player; }
    const std::string& BaseUrl() const { return baseUrl; }
    // The game this client plays for; set once at start-up.
    const std::string& TitleId() const { return titleId; }
    void SetTitleId(std::string id) { titleId = std::move(id); }

    static std::shared_ptr<BackendClient> Shared();
    static void SetShared(std::shared_ptr<BackendClient> client);

private:
    std::shared_ptr<HttpClient> http;
    std::string baseUrl;
    std::string titleId;
    // Shared with answers in flight, which may outlive the client.
    std::shared_ptr<std::string> session = std::make_shared<std::string>();
    std::shared_ptr<std::string> player = std::make_shared<std::string>();
};

}  // namespace platform
