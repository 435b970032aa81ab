#pragma once
#include <cstdint>
#include <vector>

#include "online/WebPlayer.h"

namespace Multiplayer {

// What the match state reads of the room roster: the players of the room (the local one
// first) and the local connection's own id. The roster component implements it; the match
// state finds it among the loaded objects.
class IRoomRoster {
public:
    virtual ~IRoomRoster() = default;
    virtual std::vector<GameClient::Scripts::WebPlayer> GetWebPlayers() const = 0;
    virtual uint16_t LocalConnectionID() const = 0;
};

}  // namespace Multiplayer
