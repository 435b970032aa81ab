#pragma once
#include <string>

// A stable identifier of this machine (the fall-back player name uses its first characters).
// Read from /etc/machine-id when there is one, else made up once per engine; tests set it.
class DeviceIdentifier {
public:
    static const std::string& Get();
    static void Set(std::string id);
    static void Reset();
};
