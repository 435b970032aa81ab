#include "backend/DeviceIdentifier.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <fstream>
#include <optional>

#include "backend/SecureRandom.h"
#include "foundation/framework/EngineScoped.h"

namespace {
// Fixed for the game, so every run on one machine gives the same identifier, and another
// program reading the same machine id gets an unrelated one.
constexpr unsigned char APP_KEY[] = {0x56, 0x6f, 0x72, 0x6e, 0x61, 0x2d, 0x51, 0x75, 0x65, 0x6c, 0x74, 0x61,
                                     0x9e, 0x41, 0x07, 0xd3, 0x2c, 0x88, 0x5b, 0xf1, 0x13, 0x6a, 0xc4, 0x0e};

// Read once per engine, so an identity a test set never reaches the next engine.
std::optional<std::string>& Slot() { return Keldrun::EngineSlot<DeviceIdentifier, std::optional<std::string>>::Slot(); }

std::string Discover() {
    std::ifstream in("/etc/machine-id");
    std::string line;
    if (in && std::getline(in, line) && !line.empty()) return DeviceIdentifier::FromMachineId(line);
    return SecureRandom::Hex(16);
}
}  // namespace

std::string DeviceIdentifier::FromMachineId(const std::string& machineId) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), APP_KEY, int(sizeof(APP_KEY)), reinterpret_cast<const unsigned char*>(machineId.data()),
         machineId.size(), out, &n);
    static const char* HEX = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < 16 && i < n; ++i) {
        hex += HEX[out[i] >> 4];
        hex += HEX[out[i] & 15];
    }
    return hex;
}

const std::string& DeviceIdentifier::Get() {
    if (!Slot()) Slot() = Discover();
    return *Slot();
}
void DeviceIdentifier::Set(std::string id) { Slot() = std::move(id); }
void DeviceIdentifier::Reset() { Slot().reset(); }
