#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace realtime {

// Big-endian payload reader over a message's bytes. Every count is checked against the
// bytes left before anything is allocated; the first fault (a short read, a negative or
// oversized count, an odd text byte count) marks the reader failed, and every later read
// returns zero or empty. A reader that failed, or has bytes left, read a malformed record.
class PayloadReader {
public:
    explicit PayloadReader(std::span<const uint8_t> data) : data(data) {}

    uint8_t ReadByte();
    // Any byte other than 0 reads true.
    bool ReadBool() { return ReadByte() != 0; }
    uint16_t ReadUInt16();
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
    int32_t ReadInt32();
    float ReadFloat();
    float ReadHalf() { return HalfToFloat(ReadUInt16()); }
    std::string ReadString();
    std::vector<uint8_t> ReadBytes();
    // Signed 32-bit element count of an array whose elements take at least minElementSize
    // bytes each; a count the remaining bytes cannot hold fails and returns 0.
    size_t ReadCount32(size_t minElementSize);
    // One-byte count, checked the same way.
    size_t ReadCount8(size_t minElementSize);

    void Fail() { failed = true; }
    bool Failed() const { return failed; }
    size_t Remaining() const { return failed ? 0 : data.size() - pos; }
    // The whole record read and nothing left over.
    bool Complete() const { return !failed && pos == data.size(); }

    static float HalfToFloat(uint16_t h);

private:
    bool Take(size_t n);
    size_t CheckedCount(int64_t count, size_t minElementSize);
    std::span<const uint8_t> data;
    size_t pos = 0;
    bool failed = false;
};

}  // namespace realtime
