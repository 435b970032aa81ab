#pragma once
#include <memory>
#include <string>

#include "platform/backend/BackendClient.h"

namespace platform {

// The client of the configured backend. When that is the in-process service and `http` has
// none yet, one is opened on `databasePath` (":memory:" for headless runs) and registered,
// with the game server of GAME_SERVER or "GameServer" in settings/services.json and the
// ticket key of the file named by BACKEND_TICKET_KEY_FILE or "BackendTicketKeyFile".
std::shared_ptr<BackendClient> CreateConfiguredBackendClient(std::shared_ptr<HttpClient> http,
                                                             const std::string& databasePath = ":memory:");

}  // namespace platform
