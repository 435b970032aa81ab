#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace GameServer::Shared {

// The plain values a remote call may carry.
using RpcValue = std::variant<bool, uint8_t, int16_t, uint16_t, int32_t, float, std::string>;

// Image of one value: a type byte, then the value in the payload encoding. Only plain types
// convert; any other type byte, a short image or bytes left over give no value.
class ObjectToByteConverter {
public:
    enum TypeByte : uint8_t { Bool = 1, Byte = 2, Int16 = 3, UInt16 = 4, Int32 = 5, Float = 6, String = 7 };

    static std::vector<uint8_t> ObjectToByteArray(const RpcValue& value);
    static std::optional<RpcValue> ByteArrayToObject(const std::vector<uint8_t>& bytes);
};

}  // namespace GameServer::Shared
