#pragma once
#include "platform/realtime/wire/PayloadReader.h"
#include "platform/realtime/wire/PayloadWriter.h"

namespace realtime {

// A record that travels as a message payload.
class IWirePayload {
public:
    virtual ~IWirePayload() = default;
    virtual void Deserialize(PayloadReader& reader) = 0;
    virtual void Serialize(PayloadWriter& writer) const = 0;

    // Lets records default their own comparison.
    bool operator==(const IWirePayload&) const = default;
};

enum class DeliveryMode : uint8_t { Unreliable = 0, Reliable = 1 };

}  // namespace realtime
