#pragma once
#include <string>

// A stable identifier of this machine for the game: 32 hex digits of a keyed hash of
// /etc/machine-id (the id itself never leaves the machine, as machine-id(5) asks), else made
// up once per engine from the system's random source. The guest id and the fall-back player
// name start with it; tests set it.
class DeviceIdentifier {
public:
    static const std::string& Get();
    static void Set(std::string id);
    static void Reset();
    // The game's identifier of a machine id: HMAC-SHA256 keyed by the game, first 128 bits in hex.
    static std::string FromMachineId(const std::string& machineId);
};
