/*
 * Converts one RpcValue to a byte image and back, for the arguments of RpcData. The type byte
 * records which alternative the variant held, so the receiver rebuilds the same one. That matters
 * because RpcMethod compares exact types: an int32_t of 5 does not match a uint8_t parameter.
 */
#include "online/shared/ObjectToByteConverter.h"

#include "platform/realtime/wire/PayloadReader.h"
#include "platform/realtime/wire/PayloadWriter.h"

namespace GameServer::Shared {

std::vector<uint8_t> ObjectToByteConverter::ObjectToByteArray(const RpcValue& value) {
    realtime::PayloadWriter w;
    // The last branch takes whatever is left, which is std::string. A type added to RpcValue needs
    // its own branch here, a TypeByte and a case in ByteArrayToObject.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) w.WriteByte(Bool), w.WriteBool(v);
            else if constexpr (std::is_same_v<T, uint8_t>) w.WriteByte(Byte), w.WriteByte(v);
            else if constexpr (std::is_same_v<T, int16_t>) w.WriteByte(Int16), w.WriteInt16(v);
            else if constexpr (std::is_same_v<T, uint16_t>) w.WriteByte(UInt16), w.WriteUInt16(v);
            else if constexpr (std::is_same_v<T, int32_t>) w.WriteByte(Int32), w.WriteInt32(v);
            else if constexpr (std::is_same_v<T, float>) w.WriteByte(Float), w.WriteFloat(v);
            else w.WriteByte(String), w.WriteString(v);
        },
        value);
    // A refused image (text too long) still converts to something the receiver rejects.
    return w.Refused() ? std::vector<uint8_t>{} : w.Take();
}

std::optional<RpcValue> ObjectToByteConverter::ByteArrayToObject(const std::vector<uint8_t>& bytes) {
    realtime::PayloadReader r(bytes);
    RpcValue v;
    switch (r.ReadByte()) {
        case Bool: v = r.ReadBool(); break;
        case Byte: v = r.ReadByte(); break;
        case Int16: v = r.ReadInt16(); break;
        case UInt16: v = r.ReadUInt16(); break;
        case Int32: v = r.ReadInt32(); break;
        case Float: v = r.ReadFloat(); break;
        case String: v = r.ReadString(); break;
        default: return std::nullopt;
    }
    // Asked only after the value is read, so a known type byte followed by too few or too many
    // bytes gives nothing.
    if (!r.Complete()) return std::nullopt;
    return v;
}

}  // namespace GameServer::Shared
