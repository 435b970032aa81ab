/*
 * Settles which base address the question service is reached at. Load gathers the two sources, the
 * settings file and the environment variable, and hands them to Resolve, which reads no outside
 * state of its own and so gives the same answer for the same two arguments. Resolve picks one
 * source, trims the text and then checks it. Whatever is absent or refused ends at the embedded
 * service's address, so a caller gets an address back on each of its return paths.
 */
#include "platform/questions/QuestionServiceSettings.h"

#include <cstdlib>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/http/Url.h"
#include "platform/questions/LocalQuestionService.h"

namespace platform {
namespace {
// "user[:password]@" before the host.
bool HasUserInfo(const std::string& address) {
    const auto start = address.find("://");
    if (start == std::string::npos) return false;
    const auto end = address.find_first_of("/?#", start + 3);
    return address.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3).find('@') !=
           std::string::npos;
}
}  // namespace

std::string QuestionServiceSettings::Resolve(const std::optional<nlohmann::json>& settings, const char* environmentValue) {
    std::string address;
    // A non-null value wins even when it is empty: the settings are then not looked at, and the
    // empty text leads to the embedded service below.
    if (environmentValue) {
        address = environmentValue;
    } else if (settings && !settings->is_object()) {
        engine::Log::Error(std::string("[Questions] ") + SETTINGS_PATH + " is " + engine::JsonKind(*settings) +
                           ", not an object; using the embedded service");
    } else if (settings) {
        // A missing member and a JSON null both leave the address empty without a log line; a
        // member of another type is logged as an error.
        auto it = settings->find(KEY);
        if (it != settings->end() && it->is_string()) address = it->get<std::string>();
        else if (it != settings->end() && !it->is_null())
            engine::Log::Error(std::string("[Questions] ") + SETTINGS_PATH + ": member '" + KEY + "' is not a text (" +
                               engine::JsonKind(*it) + "); using the embedded service");
    }
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Tested after the slashes are trimmed, so a value of just "/" also counts as empty.
    if (address.empty()) return LocalQuestionService::BASE_URL;

    // The parsed form serves only the checks and the log; what is returned is the trimmed text.
    auto url = Url::Parse(address);
    if (!url || (url->scheme != "https" && url->scheme != "http" && url->scheme != LocalTransport::SCHEME)) {
        engine::Log::Error("[Questions] Question service address refused (use https://...); using the embedded service");
        return LocalQuestionService::BASE_URL;
    }
    // The address itself is not logged: what it carries may be a secret.
    if (address.find_first_of("?#") != std::string::npos) {
        engine::Log::Error("[Questions] Question service address refused (it has a query or a fragment); using the embedded service");
        return LocalQuestionService::BASE_URL;
    }
    if (HasUserInfo(address)) {
        engine::Log::Error("[Questions] Question service address refused (it has a user name or password); using the embedded service");
        return LocalQuestionService::BASE_URL;
    }
    if (url->scheme == "http") engine::Log::Warning("[Questions] Question service over plain http: " + url->ForLog());
    return address;
}

std::string QuestionServiceSettings::Load() {
    std::optional<nlohmann::json> settings;
    // Without the file, settings stays nullopt, which Resolve takes quietly, unlike a file whose
    // top level is not an object.
    if (engine::Resources::Exists(SETTINGS_PATH)) settings = engine::Resources::LoadJson(SETTINGS_PATH);
    return Resolve(settings, std::getenv(ENVIRONMENT_VARIABLE));
}

bool QuestionServiceSettings::IsEmbedded(const std::string& baseUrl) {
    auto url = Url::Parse(baseUrl);
    // Scheme and host must both match; other parts of the address are not compared, and text that
    // doesn't parse is not embedded.
    return url && url->scheme == LocalTransport::SCHEME && url->host == LocalQuestionService::HOST;
}

}  // namespace platform
