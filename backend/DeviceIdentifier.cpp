#include "backend/DeviceIdentifier.h"

#include <fstream>
#include <optional>
#include <random>

namespace {
std::optional<std::string>& Slot() {
    static std::optional<std::string> id;
    return id;
}

std::string Discover() {
    std::ifstream in("/etc/machine-id");
    std::string line;
    if (in && std::getline(in, line) && !line.empty()) return line;
    static const char* HEX = "0123456789abcdef";
    std::random_device rd;
    std::string made;
    for (int i = 0; i < 32; ++i) made += HEX[rd() % 16];
    return made;
}
}  // namespace

const std::string& DeviceIdentifier::Get() {
    if (!Slot()) Slot() = Discover();
    return *Slot();
}
void DeviceIdentifier::Set(std::string id) { Slot() = std::move(id); }
void DeviceIdentifier::Reset() { Slot().reset(); }
