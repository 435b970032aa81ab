/*
 * Builds the backend client from the configured address and, when that is the in-process one,
 * first starts the service behind it. Seed, database path, game server and ticket key are gathered
 * into the options, the service is opened, and its door is registered on the HTTP client's local
 * transport. Problems on the way are logged, and a client is returned in every case.
 */
#include "platform/backend/BackendLocalSetup.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/backend/TicketKeyFile.h"

namespace platform {

namespace {
// A variable that is set but empty still wins and hides the value in the settings file.
std::string Setting(const std::optional<nlohmann::json>& settings, const char* env, const char* key) {
    if (const char* value = std::getenv(env)) return value;
    if (!settings) return {};
    return engine::JsonRead<std::string>(*settings, key, "", engine::JsonSource{"settings/services.json"});
}
}  // namespace

std::shared_ptr<BackendClient> CreateConfiguredBackendClient(std::shared_ptr<HttpClient> http, const std::string& databasePath) {
    std::string url = BackendClient::ConfiguredUrl();
    // A host that is already registered is kept, so a second call with the same HTTP client opens
    // no new service and leaves databasePath unused.
    if (url == BackendHttpDoor::LOCAL_URL && !http->Local().Has(BackendHttpDoor::LOCAL_HOST)) {
        auto settings = engine::Resources::LoadJson("settings/services.json");
        std::string whyNot;
        auto seed = BackendSeed::LoadDefault(&whyNot);
        BackendServiceOptions options;
        options.databasePath = databasePath;
        if (seed) options.seed = std::move(*seed);
        else engine::Log::Error("[Backend] " + whyNot);
        options.gameServer = Setting(settings, "GAME_SERVER", "GameServer");
        std::string keyFile = Setting(settings, "BACKEND_TICKET_KEY_FILE", "BackendTicketKeyFile");
        if (!keyFile.empty()) {
            // An unreadable key costs only the tickets; the service is still opened without it.
            if (auto key = ReadTicketKeyFile(keyFile, &whyNot)) options.ticketKey = *key;
            else engine::Log::Error("[Backend] No game-server tickets: " + whyNot);
        }
        // Moving out of *seed leaves seed itself set, so this still tests whether loading worked.
        // Without a seed no service is opened.
        std::shared_ptr<BackendService> service = seed ? BackendService::Open(std::move(options), &whyNot) : nullptr;
        if (service) {
            BackendHttpDoor::RegisterLocal(http->Local(), service);
            // The in-process service is the running engine's: the next engine (a test, a
            // restart) starts from its own, not from this one's accounts.
            if (engine::Engine::Exists()) {
                // Held weakly so that the shutdown handler does not keep the HTTP client alive; if
                // that is gone, there is nothing to unregister.
                std::weak_ptr<HttpClient> weakHttp = http;
                engine::Engine::Current().ShuttingDown().Add([weakHttp] {
                    if (auto h = weakHttp.lock()) h->Local().Unregister(BackendHttpDoor::LOCAL_HOST);
                });
            }
        } else engine::Log::Error("[Backend] The in-process service did not start: " + whyNot);
    }
    return std::make_shared<BackendClient>(http, url);
}

}  // namespace platform
