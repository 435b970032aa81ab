#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/realtime/wire/PayloadWriter.h"

namespace realtime {

// TCP frames: u32 BE length N (1..MAX_FRAME_BYTES), then N bytes: u8 kind, then for kind 0
// a u16 BE tag and the payload, for kind 1 a u8 control code and its body.
inline constexpr size_t MAX_FRAME_BYTES = MAX_PAYLOAD_BYTES + 3;

enum class FrameKind : uint8_t { Game = 0, Control = 1 };

enum class ControlCode : uint8_t { Welcome = 1, UdpReady = 2, Bye = 3, Hello = 4, Ticket = 5 };

struct Frame {
    FrameKind kind = FrameKind::Game;
    uint16_t tag = 0;             // game frames
    ControlCode code{};           // control frames
    std::vector<uint8_t> body;    // payload, or the control body
    uint16_t clientId = 0;        // WELCOME's id; datagrams: the sender's id
    std::string ticket;           // TICKET's text
};

// Why a byte stream or a datagram was refused.
enum class WireFault { None, EmptyFrame, OversizedFrame, UnknownKind, MissingTag, UnknownControl, BadControlBody };
const char* WireFaultName(WireFault f);

std::vector<uint8_t> EncodeGameFrame(uint16_t tag, std::span<const uint8_t> payload);
std::vector<uint8_t> EncodeControlFrame(ControlCode code, std::span<const uint8_t> body = {});
std::vector<uint8_t> EncodeWelcome(uint16_t clientId);
// Empty when the text is too long for its u16 count.
std::optional<std::vector<uint8_t>> EncodeTicket(const std::string& ticket);

// Cuts a TCP byte stream into frames. Bytes may come split anywhere and several frames per
// read; the first fault stops it for good (the connection is to be dropped).
class Deframer {
public:
    // Appends bytes and moves every complete frame to `out`. Returns false on a fault.
    bool Feed(std::span<const uint8_t> bytes, std::vector<Frame>& out);
    WireFault Fault() const { return fault; }
    size_t Buffered() const { return buffer.size(); }

private:
    std::vector<uint8_t> buffer;
    WireFault fault = WireFault::None;
};

// Parses the body of one frame (kind byte on). Shared by the deframer and the datagrams.
WireFault ParseFrameBody(std::span<const uint8_t> body, Frame& out);

// UDP datagrams: u16 BE clientId, then as one frame body (kind, ...).
std::vector<uint8_t> EncodeGameDatagram(uint16_t clientId, uint16_t tag, std::span<const uint8_t> payload);
std::vector<uint8_t> EncodeHelloDatagram(uint16_t clientId);
WireFault ParseDatagram(std::span<const uint8_t> datagram, Frame& out);

}  // namespace realtime
