#pragma once
#include <string>

namespace GameServer::Shared {

// The avatar as the game server carries it: seven catalog item ids in the order of
// PlayerAvatar. The wire reader and writer come with the game-server payloads.
struct WebPlayerAvatar {
    std::string Hair;
    std::string SkinColor;
    std::string Silhouette;
    std::string Shirt;
    std::string Necklace;
    std::string Glasses;
    std::string Hat;

    bool operator==(const WebPlayerAvatar&) const = default;
};

}  // namespace GameServer::Shared
