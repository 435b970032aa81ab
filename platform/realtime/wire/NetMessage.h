#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/realtime/wire/IWirePayload.h"

namespace realtime {

// One message: a tag and its payload bytes. A message whose payload the writer refused is
// not Sendable: the client sends nothing for it.
class NetMessage {
public:
    NetMessage() = default;
    explicit NetMessage(uint16_t tag) : tag(tag) {}
    NetMessage(uint16_t tag, const IWirePayload& payload) : tag(tag) {
        PayloadWriter w;
        payload.Serialize(w);
        refused = w.Refused();
        if (!refused) bytes = w.Take();
    }
    NetMessage(uint16_t tag, PayloadWriter&& writer) : tag(tag), refused(writer.Refused()) {
        if (!refused) bytes = writer.Take();
    }
    // A received message.
    static NetMessage Received(uint16_t tag, std::vector<uint8_t> payload) {
        NetMessage m(tag);
        m.bytes = std::move(payload);
        return m;
    }

    uint16_t Tag() const { return tag; }
    const std::vector<uint8_t>& Payload() const { return bytes; }
    bool Sendable() const { return !refused && bytes.size() <= MAX_PAYLOAD_BYTES; }

    // Reads the payload as T; false (and `out` not to be used) when the bytes are short,
    // carry a bad count, or have bytes left over after the record. A failed read marks the
    // message malformed, so its dispatcher drops it and ends the walk.
    template <class T>
    bool Read(T& out) const {
        PayloadReader r(std::span<const uint8_t>(bytes.data(), bytes.size()));
        out.Deserialize(r);
        if (!r.Complete()) malformed = true;
        return !malformed;
    }
    bool Malformed() const { return malformed; }

private:
    uint16_t tag = 0;
    std::vector<uint8_t> bytes;
    bool refused = false;
    mutable bool malformed = false;
};

}  // namespace realtime
