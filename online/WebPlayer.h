/*
 * Holds the identity, look and team colour of one player in a room. The avatar is kept in one
 * form, PlayerAvatar, whichever constructor is used. The two ids are set at construction and have
 * no setter, while the name, avatar and colour can be replaced later.
 */
#pragma once
#include <cstdint>
#include <string>

#include "backend/PlayerAvatar.h"
#include "backend/PlayerAvatarConverter.h"
#include "foundation/vocabulary/TeamColor.h"
#include "online/shared/WebPlayerAvatar.h"

namespace GameClient::Scripts {

// One player of a game-server room. The colour is None until the server assigns one.
class WebPlayer {
public:
    WebPlayer(uint16_t connectionID, std::string backendID, std::string playerName, PlayerAvatar avatar)
        : connectionID(connectionID), backendID(std::move(backendID)), playerName(std::move(playerName)),
          playerAvatar(std::move(avatar)) {}
    // Converts the server's avatar first and then delegates, so the members are filled in one
    // place only.
    WebPlayer(uint16_t connectionID, std::string backendID, std::string playerName,
              const GameServer::Shared::WebPlayerAvatar& avatar)
        : WebPlayer(connectionID, std::move(backendID), std::move(playerName), PlayerAvatarConverter::FromServer(avatar)) {}

    uint16_t ConnectionID() const { return connectionID; }
    const std::string& BackendID() const { return backendID; }
    const std::string& PlayerName() const { return playerName; }
    void SetPlayerName(std::string n) { playerName = std::move(n); }
    // The leading :: reaches the type, because this getter has the same name inside the class.
    const ::PlayerAvatar& PlayerAvatar() const { return playerAvatar; }
    void SetPlayerAvatar(::PlayerAvatar a) { playerAvatar = std::move(a); }
    TeamColor PlayerColor() const { return playerColor; }
    void SetPlayerColor(TeamColor c) { playerColor = c; }

private:
    uint16_t connectionID;
    std::string backendID;
    std::string playerName;
    ::PlayerAvatar playerAvatar;
    TeamColor playerColor = TeamColor::None;
};

}  // namespace GameClient::Scripts
