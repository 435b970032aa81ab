#pragma once
#include <optional>
#include <string>

namespace platform {

// Reads the game-server ticket key from a file only its owner can read or write (mode 0600
// or stricter); any other file is refused, so the key is never shared by accident.
std::optional<std::string> ReadTicketKeyFile(const std::string& path, std::string* whyNot = nullptr);

}  // namespace platform
