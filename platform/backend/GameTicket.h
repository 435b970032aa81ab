#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Game-server tickets: "playerId.expiry.hmac", the HMAC-SHA256 of "playerId.expiry" under a key
// the backend and the game server share. No engine, so the game server links it too.
std::string SignGameTicket(const std::string& key, const std::string& playerId, int64_t expiry);
// True when the ticket carries the key's HMAC and has not expired at `now` (seconds); then
// `playerId` (when given) is the id it names.
bool CheckGameTicket(const std::string& key, const std::string& ticket, int64_t now, std::string* playerId);

}  // namespace platform
