#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The start-up's internet check.
class InternetConnection {
public:
    static constexpr double TIMEOUT_SECONDS = 7;
    static constexpr const char* SETTINGS_KEY = "ConnectivityCheckUrl";
    static constexpr const char* ENVIRONMENT_VARIABLE = "CONNECTIVITY_CHECK_URL";

    // GETs the configured address (7 s) and answers whether it finished without an error.
    // With no address (the default) it answers the reachability status, so a machine without
    // a network plays on the embedded backend. Answers once, on the main thread, later.
    static void CheckConnection(std::function<void(bool)> isConnected);
    // CONNECTIVITY_CHECK_URL when set (even empty), else "ConnectivityCheckUrl" of
    // settings/services.json.
    static std::string ConfiguredUrl(const std::optional<nlohmann::json>& settings, const char* environmentValue);
    static std::string ConfiguredUrl();
};
