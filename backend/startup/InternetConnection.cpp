/*
 * Answers the start-up question of whether there is a connection, by a request to a configured
 * address or, without one, by the platform's reachability status. ConfiguredUrl chooses between
 * the two, and both paths report through the same callback.
 */
#include "backend/startup/InternetConnection.h"

#include <cstdlib>

#include "engine/core/Dispatcher.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/http/HttpClient.h"
#include "platform/reachability/Reachability.h"

std::string InternetConnection::ConfiguredUrl(const std::optional<nlohmann::json>& settings, const char* environmentValue) {
    // A null pointer means the variable is not set; an empty value is returned as it is and so
    // selects the reachability path even when the settings hold an address.
    if (environmentValue) return environmentValue;
    if (!settings) return {};
    return engine::JsonRead<std::string>(*settings, SETTINGS_KEY, "", engine::JsonSource{"settings/services.json"});
}

std::string InternetConnection::ConfiguredUrl() {
    return ConfiguredUrl(engine::Resources::LoadJson("settings/services.json"), std::getenv(ENVIRONMENT_VARIABLE));
}

void InternetConnection::CheckConnection(std::function<void(bool)> isConnected) {
    std::string url = ConfiguredUrl();
    if (url.empty()) {
        // The status is read now, but the answer is posted, so the callback does not run inside
        // CheckConnection.
        bool connected = platform::Reachability::Current().Status() == platform::NetworkStatus::Connected;
        engine::MainThreadDispatcher::Post([isConnected, connected] {
            if (isConnected) isConnected(connected);
        });
        return;
    }
    platform::HttpRequest request = platform::HttpRequest::Get(url);
    request.timeoutSeconds = TIMEOUT_SECONDS;
    platform::HttpClient::Shared()->Send(std::move(request), [isConnected](const platform::HttpResponse& response) {
        bool ok = response.Succeeded();
        // A server that answered is logged with its status; when no answer came there is only the
        // error text.
        if (!ok) engine::Log::Warning("[Connection] The internet check failed: " +
                                                 (response.Answered() ? "status " + std::to_string(response.status) : response.errorText));
        if (isConnected) isConnected(ok);
    });
}
