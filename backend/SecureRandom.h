#pragma once
#include <cstddef>
#include <string>

// Bytes from the system's random source (getrandom), for ids that must not be guessed.
class SecureRandom {
public:
    // False when the source failed; `out` is then left with what it held.
    static bool Fill(void* out, size_t bytes);
    // 2 × bytes lower-case hex digits; empty when the source failed.
    static std::string Hex(size_t bytes);
};
