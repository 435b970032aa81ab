/*
 * Builds a payload in one growing buffer and converts text and floats to their wire forms. The
 * write methods reach the buffer through Room, which enforces the size limit and keeps the first
 * refusal in force for later writes. A refusal can leave part of a field in the buffer, so
 * Refused() has to be checked before the bytes are used. The two UTF converters are free
 * functions, and the reader uses the second to undo the first.
 */
#include "platform/realtime/wire/PayloadWriter.h"

#include <bit>
#include <cstring>
#include <limits>

namespace realtime {

bool PayloadWriter::Room(size_t n) {
    // The buffer never grows past MAX_PAYLOAD_BYTES, so this subtraction cannot wrap.
    if (refused || n > MAX_PAYLOAD_BYTES - bytes.size()) {
        refused = true;
        return false;
    }
    return true;
}

void PayloadWriter::WriteRaw(const uint8_t* data, size_t size) {
    if (!Room(size)) return;
    bytes.insert(bytes.end(), data, data + size);
}

void PayloadWriter::WriteByte(uint8_t v) { WriteRaw(&v, 1); }

void PayloadWriter::WriteUInt16(uint16_t v) {
    const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
    WriteRaw(b, 2);
}

void PayloadWriter::WriteInt32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
    WriteRaw(b, 4);
}

void PayloadWriter::WriteFloat(float v) { WriteInt32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }

void PayloadWriter::WriteString(std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    // Bounds the length before it is doubled and narrowed to int32. A text of exactly 32768 units
    // passes here but is refused by Room below, because its 4-byte count has already used some of
    // the space.
    if (units.size() > MAX_PAYLOAD_BYTES / 2) {
        refused = true;
        return;
    }
    WriteInt32(static_cast<int32_t>(units.size() * 2));
    if (!Room(units.size() * 2)) return;
    for (char16_t u : units) {
        bytes.push_back(uint8_t(u & 0xFF));
        bytes.push_back(uint8_t(u >> 8));
    }
}

void PayloadWriter::WriteBytes(const std::vector<uint8_t>& data) {
    if (data.size() > MAX_PAYLOAD_BYTES) {
        refused = true;
        return;
    }
    WriteInt32(static_cast<int32_t>(data.size()));
    WriteRaw(data.data(), data.size());
}

void PayloadWriter::WriteCount8(size_t count) {
    if (count > 255) {
        refused = true;
        return;
    }
    WriteByte(static_cast<uint8_t>(count));
}

// Works on the bits of the float, with the sign set aside and put back on each return. For 1.0,
// 0x3F800000 - 0x38000000 = 0x07800000, and shifting right by 13 gives 0x3C00.
uint16_t PayloadWriter::FloatToHalf(float v) {
    uint32_t x = std::bit_cast<uint32_t>(v);
    const auto sign = static_cast<uint16_t>((x >> 16) & 0x8000);
    x &= 0x7FFFFFFF;
    if (x >= 0x7F800000) return sign | (x > 0x7F800000 ? 0x7E00 : 0x7C00);  // NaN stays NaN
    if (x >= 0x477FF000) return sign | 0x7C00;  // 65520 and up round to infinity
    if (x < 0x38800000) {
        // Below the smallest normal half: a subnormal in units of 2^-24.
        if (x <= 0x33000000) return sign;  // up to 2^-25, the tie included, rounds to zero
        const uint32_t e = x >> 23;
        const uint32_t mant = (x & 0x7FFFFF) | 0x800000;
        // e runs from 102 to 112 here, so the shift stays between 24 and 14. For 2^-24, e is 103
        // and the shift 23, which turns 0x800000 into 1.
        const uint32_t shift = 126 - e;
        uint32_t half = mant >> shift;
        const uint32_t rem = mant & ((1u << shift) - 1);
        const uint32_t halfway = 1u << (shift - 1);
        // Rounding up from 0x3FF gives 0x400, which is already the correct encoding of the
        // smallest normal half.
        if (rem > halfway || (rem == halfway && (half & 1))) ++half;
        return sign | static_cast<uint16_t>(half);
    }
    // Subtracting 112 << 23 changes the exponent bias from 127 to 15. On a tie the even result
    // wins: 0x3F801000 stays 0x3C00, while 0x3F803000 goes from 0x3C01 to 0x3C02.
    uint32_t half = (x - 0x38000000) >> 13;
    const uint32_t rem = x & 0x1FFF;
    if (rem > 0x1000 || (rem == 0x1000 && (half & 1))) ++half;  // a carry moves into the exponent
    return sign | static_cast<uint16_t>(half);
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // No sequence yields more UTF-16 units than it has bytes, so this reservation is enough.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<uint8_t>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        uint32_t min = 0;
        // C0 and C1 could only start overlong forms, and F5 upward would pass U+10FFFF, so they
        // end up as stray bytes together with lone continuation bytes.
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0) {
            len = 2, cp = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 < 0xF0) {
            len = 3, cp = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 < 0xF5) {
            len = 4, cp = b0 & 0x07, min = 0x10000;
        } else {
            len = 0;  // stray byte
        }
        if (len > 1) {
            size_t k = 1;
            for (; k < len && i + k < s.size(); ++k) {
                const auto b = static_cast<uint8_t>(s[i + k]);
                if ((b & 0xC0) != 0x80) break;
                cp = (cp << 6) | (b & 0x3F);
            }
            // min catches overlong forms: E0 80 80 decodes to 0, below 0x800. k is at least 1, so
            // the loop always advances; E2 82 41 gives one U+FFFD and then 'A'.
            if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
                len = k;  // resume at the first byte that did not fit
            }
        } else if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits the 20 bits left into two surrogates: U+1F600 leaves 0xF600, which becomes
            // D83D DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        uint32_t cp = t[i];
        // The bounds test comes before t[i + 1] is read, so a high surrogate at the very end falls
        // through to the lone case.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // lone surrogate
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace realtime
