#pragma once
#include <string>

#include "platform/realtime/wire/PayloadReader.h"
#include "platform/realtime/wire/PayloadWriter.h"

namespace GameServer::Shared {

// The avatar as the game server carries it: seven catalog item ids in the order of
// PlayerAvatar, always nested inside another record (so it stays a plain aggregate).
struct WebPlayerAvatar {
    std::string Hair;
    std::string SkinColor;
    std::string Silhouette;
    std::string Shirt;
    std::string Necklace;
    std::string Glasses;
    std::string Hat;

    void Serialize(realtime::PayloadWriter& w) const;
    void Deserialize(realtime::PayloadReader& r);

    // Seven empty strings: the least bytes an avatar takes.
    static constexpr size_t MIN_WIRE_BYTES = 7 * 4;

    bool operator==(const WebPlayerAvatar&) const = default;
};

}  // namespace GameServer::Shared
