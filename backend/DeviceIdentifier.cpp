#include "backend/DeviceIdentifier.h"

#include <fstream>
#include <optional>
#include <random>

#include "foundation/framework/EngineScoped.h"

namespace {
// Read once per engine, so an identity a test set never reaches the next engine.
std::optional<std::string>& Slot() { return Keldrun::EngineSlot<DeviceIdentifier, std::optional<std::string>>::Slot(); }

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
