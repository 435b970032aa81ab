/*
 * Issues and verifies tickets as text that carries its own proof, so nothing has to be stored per
 * ticket. Checking splits a ticket from the right, rebuilds the whole string through the signing
 * function and compares the two, which keeps the format and the HMAC input defined in one place.
 * Expiry is judged after the signature matches.
 */
#include "platform/backend/GameTicket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {

namespace {
std::string Hex(const unsigned char* data, size_t n) {
    static const char* DIGITS = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(DIGITS[data[i] >> 4]);
        out.push_back(DIGITS[data[i] & 15]);
    }
    return out;
}
}  // namespace

std::string SignGameTicket(const std::string& key, const std::string& playerId, int64_t expiry) {
    std::string message = playerId + "." + std::to_string(expiry);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &n);
    return message + "." + Hex(mac, n);
}

bool CheckGameTicket(const std::string& key, const std::string& ticket, int64_t now, std::string* playerId) {
    if (key.empty()) return false;
    auto last = ticket.rfind('.');
    // A dot at position 0 leaves nothing before it, and `last - 1` would wrap around.
    if (last == std::string::npos || last == 0) return false;
    // Searching from the right lets an id contain dots. For "p1.1700.ab", last is 7 and middle is
    // 2, giving id "p1" and expiry 1700.
    auto middle = ticket.rfind('.', last - 1);
    if (middle == std::string::npos) return false;
    std::string id = ticket.substr(0, middle);
    int64_t expiry = 0;
    try {
        size_t used = 0;
        expiry = std::stoll(ticket.substr(middle + 1, last - middle - 1), &used);
        if (used != last - middle - 1) return false;
    } catch (...) {
        return false;
    }
    std::string expected = SignGameTicket(key, id, expiry);
    // CRYPTO_memcmp needs equal lengths, and its running time does not reveal where the strings
    // differ.
    if (expected.size() != ticket.size() || CRYPTO_memcmp(expected.data(), ticket.data(), ticket.size()) != 0) return false;
    if (now > expiry) return false;
    if (playerId) *playerId = id;
    return true;
}

}  // namespace platform
