#pragma once
#include <optional>

#include "foundation/vocabulary/GameMode.h"
#include "online/shared/SharedEnums.h"

namespace GameClient {

// The two GameMode enums number their modes differently: convert by name, never by number.
// The wire's Pregame and Bolhas have no scored mode on the client.
inline std::optional<::GameMode> ToClientGameMode(GameServer::Shared::GameMode m) {
    switch (m) {
        case GameServer::Shared::GameMode::VornaOuQuelta: return ::GameMode::VornaOuQuelta;
        case GameServer::Shared::GameMode::TortaNaCara: return ::GameMode::TortaNaCara;
        case GameServer::Shared::GameMode::Pisos: return ::GameMode::Pisos;
        default: return std::nullopt;
    }
}

inline GameServer::Shared::GameMode ToServerGameMode(::GameMode m) {
    switch (m) {
        case ::GameMode::VornaOuQuelta: return GameServer::Shared::GameMode::VornaOuQuelta;
        case ::GameMode::TortaNaCara: return GameServer::Shared::GameMode::TortaNaCara;
        case ::GameMode::Pisos: return GameServer::Shared::GameMode::Pisos;
    }
    return GameServer::Shared::GameMode::Pregame;
}

}  // namespace GameClient
