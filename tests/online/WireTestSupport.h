#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "online/shared/NetworkingTags.h"
#include "online/shared/Payloads.h"
#include "platform/realtime/wire/NetMessage.h"

namespace wiretest {

using Bytes = std::vector<uint8_t>;

// Concatenates byte pieces, so a golden vector reads field by field.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A UTF-16LE wire string for ASCII text.
inline Bytes Str(const std::string& ascii) {
    const auto n = static_cast<uint32_t>(ascii.size() * 2);
    Bytes out{uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    for (char c : ascii) out.insert(out.end(), {uint8_t(c), 0});
    return out;
}

inline Bytes EmptyAvatar() {
    Bytes out;
    for (int i = 0; i < 7; ++i) out.insert(out.end(), {0, 0, 0, 0});
    return out;
}

inline GameServer::Shared::PlayerSpawnData SpawnOf(uint16_t id, const std::string& backend, const std::string& name) {
    GameServer::Shared::PlayerSpawnData p;
    p.ConnectionID = id;
    p.BackendID = backend;
    p.PlayerName = name;
    return p;
}

// One row of the golden table: a record, the bytes it must write, and a check that those
// bytes read back to an equal record (and that any cut or extra byte is refused).
struct GoldenCase {
    std::string name;
    uint16_t tag = 0;
    Bytes bytes;
    std::function<Bytes(bool& refused)> write;
    std::function<bool(const Bytes&)> readsBackEqual;
    std::function<bool(const Bytes&)> reads;  // true when the bytes read as a whole record
};

template <class T>
GoldenCase Golden(std::string name, GameServer::Shared::NetworkingTags tag, T record, Bytes bytes) {
    GoldenCase c;
    c.name = std::move(name);
    c.tag = static_cast<uint16_t>(tag);
    c.bytes = std::move(bytes);
    auto shared = std::make_shared<T>(std::move(record));
    c.write = [shared](bool& refused) {
        realtime::PayloadWriter w;
        shared->Serialize(w);
        refused = w.Refused();
        return w.Bytes();
    };
    c.readsBackEqual = [shared](const Bytes& b) {
        T out;
        return realtime::NetMessage::Received(0, b).Read(out) && out == *shared;
    };
    c.reads = [](const Bytes& b) {
        T out;
        return realtime::NetMessage::Received(0, b).Read(out);
    };
    return c;
}

// Every tag's payload (a row per round where a tag carries different records).
std::vector<GoldenCase> GoldenTable();

}  // namespace wiretest
