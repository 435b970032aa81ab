#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace realtime {

// Largest payload one message may carry (the frame adds kind and tag).
inline constexpr size_t MAX_PAYLOAD_BYTES = 64 * 1024;

// Big-endian payload writer. A value a field cannot hold (a payload over MAX_PAYLOAD_BYTES,
// more than 255 elements behind a one-byte count, a text too long for its count) refuses the
// whole payload: Refused() turns true and the message built from it is not sent.
class PayloadWriter {
public:
    void WriteByte(uint8_t v);
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteUInt16(uint16_t v);
    void WriteInt16(int16_t v) { WriteUInt16(static_cast<uint16_t>(v)); }
    void WriteInt32(int32_t v);
    void WriteFloat(float v);
    // Half-precision image of v, rounded to nearest even (overflow gives infinity).
    void WriteHalf(float v) { WriteUInt16(FloatToHalf(v)); }
    // UTF-8 text in, UTF-16LE on the wire behind a signed 32-bit byte count. Broken UTF-8
    // is sent as U+FFFD.
    void WriteString(std::string_view utf8);
    void WriteBytes(const std::vector<uint8_t>& bytes);
    // One-byte element count of the two records that carry one; over 255 refuses.
    void WriteCount8(size_t count);
    void WriteRaw(const uint8_t* data, size_t size);
    void Refuse() { refused = true; }

    bool Refused() const { return refused; }
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    std::vector<uint8_t> Take() { return std::move(bytes); }
    size_t Size() const { return bytes.size(); }

    static uint16_t FloatToHalf(float v);

private:
    bool Room(size_t n);
    std::vector<uint8_t> bytes;
    bool refused = false;
};

// UTF-8 to UTF-16 code units; broken sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace realtime
