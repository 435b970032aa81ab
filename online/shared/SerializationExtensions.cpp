/*
 * Packs vectors, rotations, angles and flags into a payload and unpacks them again. Each Write
 * function has a Read partner that must be called at the same place in the stream, since nothing
 * written marks the type. Rotations send three components and rebuild the fourth from unit length
 * through RestComponent; the compressed form also scales the three to 16 bits.
 */
#include "online/shared/SerializationExtensions.h"

#include <cmath>

namespace GameServer::Shared::SerializationExtensions {

namespace {

// Components past unit length (rounding, or a hostile peer) would give the root of a
// negative number: clamp at 0.
float RestComponent(float a, float b, float c) {
    const float rest = 1.0f - (a * a + b * b + c * c);
    return rest > 0.0f ? std::sqrt(rest) : 0.0f;
}

// Truncation toward zero, kept inside int16 so a value past unit length cannot overflow.
int16_t ToFraction(float v) {
    const float scaled = std::trunc(v * QUATERNION_SCALE);
    // NaN fails both range tests below, so it has to be caught before the cast, which is undefined
    // for it.
    if (std::isnan(scaled)) return 0;
    if (scaled < -32768.0f) return -32768;
    if (scaled > 32767.0f) return 32767;
    return static_cast<int16_t>(scaled);
}

}  // namespace

void WriteVector3(PayloadWriter& w, const Vector3f& v) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
    w.WriteFloat(v.z);
}
Vector3f ReadVector3(PayloadReader& r) {
    Vector3f v;
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    v.z = r.ReadFloat();
    return v;
}
void WriteVector2(PayloadWriter& w, const Vector2f& v) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
}
Vector2f ReadVector2(PayloadReader& r) {
    Vector2f v;
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    return v;
}

void WriteQuaternion(PayloadWriter& w, const Quaternionf& q) { WriteVector3(w, {q.x, q.y, q.z}); }
Quaternionf ReadQuaternion(PayloadReader& r) {
    const Vector3f v = ReadVector3(r);
    return {v.x, v.y, v.z, RestComponent(v.x, v.y, v.z)};
}

// Sends the three smaller components and leaves out the largest, which the reader can rebuild with
// the least error. On a tie the lower index wins.
void WriteQuaternionCompressed(PayloadWriter& w, const Quaternionf& q) {
    const float c[4] = {q.x, q.y, q.z, q.w};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    // q and -q are the same rotation, so the signs are flipped until the omitted component is
    // positive, as the reader's root is. {0, 0, 0, -1} goes out as index 3 and three zeros and
    // comes back as {0, 0, 0, 1}.
    const float sign = c[largest] > 0 ? 1.0f : -1.0f;
    w.WriteByte(static_cast<uint8_t>(largest));
    for (int i = 0; i < 4; ++i)
        if (i != largest) w.WriteInt16(ToFraction(c[i] * sign));
}
Quaternionf ReadQuaternionCompressed(PayloadReader& r) {
    const uint8_t index = r.ReadByte();
    const float a = r.ReadInt16() / QUATERNION_SCALE;
    const float b = r.ReadInt16() / QUATERNION_SCALE;
    const float c = r.ReadInt16() / QUATERNION_SCALE;
    const float d = RestComponent(a, b, c);
    // Puts the rebuilt component back at its index, with the others around it in order. An index
    // of 3 or more means w.
    switch (index) {
        case 0: return {d, a, b, c};
        case 1: return {a, d, b, c};
        case 2: return {a, b, d, c};
        default: return {a, b, c, d};
    }
}

void WriteAngle(PayloadWriter& w, float angle) {
    // Low 16 bits of the truncated product; non-finite or huge angles wrap as 0.
    const double scaled = std::trunc(static_cast<double>(angle) * ANGLE_SCALE);
    const int64_t whole = std::isfinite(scaled) && std::fabs(scaled) < 9.0e18 ? static_cast<int64_t>(scaled) : 0;
    w.WriteUInt16(static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFF));
}
// Gives 0 to about 6.283, never a negative angle: -1 is written as 65536 - 10430 = 55106 and read
// as about 5.283, the same direction.
float ReadAngle(PayloadReader& r) { return r.ReadUInt16() / ANGLE_SCALE; }

void WriteBoolsAsBytes(PayloadWriter& w, const std::vector<bool>& bools) {
    // No count is written, so the reader must be given the same number of flags. Ten flags take
    // two bytes, the last six bits of the second staying 0.
    for (size_t k = 0; k * 8 < bools.size(); ++k) {
        uint8_t b = 0;
        for (size_t j = 0; j < 8 && k * 8 + j < bools.size(); ++j)
            if (bools[k * 8 + j]) b = static_cast<uint8_t>(b | (1u << j));
        w.WriteByte(b);
    }
}
std::vector<bool> ReadBytesAsBools(PayloadReader& r, int amount) {
    if (amount <= 0) return {};
    const size_t n = static_cast<size_t>(amount);
    const size_t bytes = (n + 7) / 8;
    // Checked before allocating: the flags must fit in what is left.
    if (bytes > r.Remaining()) {
        r.Fail();
        return {};
    }
    std::vector<bool> out(n);
    for (size_t k = 0; k < bytes; ++k) {
        const uint8_t b = r.ReadByte();
        for (size_t j = 0; j < 8 && k * 8 + j < n; ++j) out[k * 8 + j] = GetBit(b, int(j));
    }
    return out;
}
// The range test comes first because shifting by a negative amount is undefined.
bool GetBit(uint8_t b, int bitIndex) { return bitIndex >= 0 && bitIndex < 8 && ((b >> bitIndex) & 1) != 0; }

}  // namespace GameServer::Shared::SerializationExtensions
