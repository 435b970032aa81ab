/*
 * Decodes payload fields by moving one cursor over bytes it does not own. Fixed-size reads ask
 * Take whether the bytes are there and then advance pos themselves, while counted reads go through
 * CheckedCount. Both set the same failed flag, so a record can be read straight through and judged
 * once at the end with Complete().
 */
#include "platform/realtime/wire/PayloadReader.h"

#include <bit>
#include <cmath>

#include "platform/realtime/wire/PayloadWriter.h"

namespace realtime {

bool PayloadReader::Take(size_t n) {
    // pos never passes the end, so the subtraction cannot wrap, whereas pos + n could for a huge
    // n.
    if (failed || n > data.size() - pos) {
        failed = true;
        return false;
    }
    return true;
}

uint8_t PayloadReader::ReadByte() {
    if (!Take(1)) return 0;
    return data[pos++];
}

uint16_t PayloadReader::ReadUInt16() {
    if (!Take(2)) return 0;
    const auto v = static_cast<uint16_t>((data[pos] << 8) | data[pos + 1]);
    pos += 2;
    return v;
}

int32_t PayloadReader::ReadInt32() {
    if (!Take(4)) return 0;
    const uint32_t v = (uint32_t(data[pos]) << 24) | (uint32_t(data[pos + 1]) << 16) | (uint32_t(data[pos + 2]) << 8) |
                       uint32_t(data[pos + 3]);
    pos += 4;
    return static_cast<int32_t>(v);
}

float PayloadReader::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadInt32())); }

size_t PayloadReader::CheckedCount(int64_t count, size_t minElementSize) {
    if (failed) return 0;
    const size_t left = data.size() - pos;
    // Dividing avoids the overflow that count * minElementSize could hit. With 10 bytes left and
    // 4-byte elements the limit is 2, so a count of 3 fails. A minElementSize of 0 skips the upper
    // bound.
    if (count < 0 || (minElementSize > 0 && static_cast<uint64_t>(count) > left / minElementSize)) {
        failed = true;
        return 0;
    }
    return static_cast<size_t>(count);
}

size_t PayloadReader::ReadCount32(size_t minElementSize) {
    const int32_t count = ReadInt32();
    return CheckedCount(count, minElementSize);
}

size_t PayloadReader::ReadCount8(size_t minElementSize) {
    const uint8_t count = ReadByte();
    return CheckedCount(count, minElementSize);
}

std::string PayloadReader::ReadString() {
    const int32_t count = ReadInt32();
    if (failed) return {};
    // A negative odd count gives -1 here and fails too; negative even counts are left to
    // CheckedCount.
    if (count % 2 != 0) {
        failed = true;
        return {};
    }
    const size_t n = CheckedCount(count, 1);
    if (failed) return {};
    std::u16string units(n / 2, u'\0');
    // Text units are low byte first, unlike the numeric fields.
    for (size_t i = 0; i < n / 2; ++i) units[i] = char16_t(data[pos + 2 * i] | (data[pos + 2 * i + 1] << 8));
    pos += n;
    return Utf16ToUtf8(units);
}

std::vector<uint8_t> PayloadReader::ReadBytes() {
    const size_t n = ReadCount32(1);
    if (failed) return {};
    std::vector<uint8_t> out(data.begin() + long(pos), data.begin() + long(pos + n));
    pos += n;
    return out;
}

float PayloadReader::HalfToFloat(uint16_t h) {
    const uint32_t sign = uint32_t(h & 0x8000) << 16;
    const uint32_t e = (h >> 10) & 0x1F;
    const uint32_t m = h & 0x3FF;
    if (e == 0) {
        const float f = std::ldexp(static_cast<float>(m), -24);
        return sign ? -f : f;
    }
    if (e == 31) return std::bit_cast<float>(sign | 0x7F800000 | (m << 13));
    // Moves the exponent bias from 15 to 127: 0x3C00 has e = 15, which becomes 127 and reads as
    // 1.0.
    return std::bit_cast<float>(sign | ((e + 112) << 23) | (m << 13));
}

}  // namespace realtime
