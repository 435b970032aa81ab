#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Where the game asks for questions. The address comes from the environment variable
// QUESTION_SERVICE_URL when it is set (even to empty), else from "QuestionServiceUrl" in
// assets/settings/services.json; empty means the embedded service ("local://questions").
struct QuestionServiceSettings {
    static constexpr const char* SETTINGS_PATH = "settings/services.json";
    static constexpr const char* KEY = "QuestionServiceUrl";
    static constexpr const char* ENVIRONMENT_VARIABLE = "QUESTION_SERVICE_URL";

    // The base address to use, without a trailing '/'. An address that is not https, http or
    // local, or that has a query, a fragment, or a user name or password in it, is logged
    // (without the address) and replaced by the embedded one; plain http is allowed with a warning.
    static std::string Resolve(const std::optional<nlohmann::json>& settings, const char* environmentValue);
    // Resolve() over the real settings file and environment.
    static std::string Load();
    static bool IsEmbedded(const std::string& baseUrl);
};

}  // namespace platform
