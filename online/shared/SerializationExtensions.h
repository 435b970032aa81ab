#pragma once
#include <cstdint>
#include <vector>

#include "online/shared/Payloads.h"

namespace GameServer::Shared {

struct Vector2f {
    float x = 0, y = 0;
    bool operator==(const Vector2f&) const = default;
};

struct Quaternionf {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternionf&) const = default;
};

// Compact encodings of vectors, rotations, angles and flags for payloads that need them.
namespace SerializationExtensions {

void WriteVector3(PayloadWriter& w, const Vector3f& v);
Vector3f ReadVector3(PayloadReader& r);
void WriteVector2(PayloadWriter& w, const Vector2f& v);
Vector2f ReadVector2(PayloadReader& r);
// x, y, z only; the reader rebuilds w as the positive root (0 past unit length).
void WriteQuaternion(PayloadWriter& w, const Quaternionf& q);
Quaternionf ReadQuaternion(PayloadReader& r);
// Index of the largest component, then the other three as signed 16-bit fractions.
void WriteQuaternionCompressed(PayloadWriter& w, const Quaternionf& q);
Quaternionf ReadQuaternionCompressed(PayloadReader& r);
// Radians as the low 16 bits of angle × 10430.
void WriteAngle(PayloadWriter& w, float angle);
float ReadAngle(PayloadReader& r);
// Eight flags a byte, least significant bit first.
void WriteBoolsAsBytes(PayloadWriter& w, const std::vector<bool>& bools);
std::vector<bool> ReadBytesAsBools(PayloadReader& r, int amount);
bool GetBit(uint8_t b, int bitIndex);

inline constexpr float ANGLE_SCALE = 10430.0f;
inline constexpr float QUATERNION_SCALE = 32767.0f;

}  // namespace SerializationExtensions
}  // namespace GameServer::Shared
