/*
 * Fills buffers from getrandom and turns such bytes into hex text, with a failed fill giving an
 * empty string.
 */
#include "backend/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

bool SecureRandom::Fill(void* out, size_t bytes) {
    auto* p = static_cast<unsigned char*>(out);
    size_t done = 0;
    // One call may deliver fewer bytes than asked, so reading resumes at done; a call interrupted
    // by a signal is repeated.
    while (done < bytes) {
        ssize_t n = ::getrandom(p + done, bytes - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

std::string SecureRandom::Hex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (!Fill(raw.data(), bytes)) return {};
    static const char* HEX = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (unsigned char b : raw) {
        hex += HEX[b >> 4];
        hex += HEX[b & 15];
    }
    return hex;
}
