/*
 * Turns messages into wire bytes and back. A body starts with a kind byte, followed by a tag and
 * payload for game messages or by a code and its data for control messages. On a stream each body
 * follows a 4-byte length, which Deframer uses to cut bodies out of arbitrary chunks; a datagram
 * has the client id in front instead. Both directions share the body builders and ParseFrameBody,
 * and numbers go high byte first throughout.
 */
#include "platform/realtime/wire/Framing.h"

namespace realtime {

const char* WireFaultName(WireFault f) {
    switch (f) {
        case WireFault::None: return "none";
        case WireFault::EmptyFrame: return "empty frame";
        case WireFault::OversizedFrame: return "oversized frame";
        case WireFault::UnknownKind: return "unknown frame kind";
        case WireFault::MissingTag: return "game frame without a tag";
        case WireFault::UnknownControl: return "unknown control code";
        case WireFault::BadControlBody: return "bad control body";
    }
    return "?";
}

namespace {

void PutU16(std::vector<uint8_t>& v, uint16_t x) {
    // High byte first: 0x1234 becomes 12 34. ParseControl and ParseFrameBody put the bytes
    // together in the same order.
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

std::vector<uint8_t> Framed(std::vector<uint8_t> body) {
    std::vector<uint8_t> out;
    out.reserve(body.size() + 4);
    // The length counts the body only, not its own 4 bytes: a 5-byte body is sent as 00 00 00 05
    // and takes 9 bytes in all.
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> GameBody(uint16_t tag, std::span<const uint8_t> payload) {
    std::vector<uint8_t> b;
    // One byte of kind and two of tag come before the payload, which may be empty.
    b.reserve(payload.size() + 3);
    b.push_back(uint8_t(FrameKind::Game));
    PutU16(b, tag);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

std::vector<uint8_t> ControlBody(ControlCode code, std::span<const uint8_t> body) {
    std::vector<uint8_t> b{uint8_t(FrameKind::Control), uint8_t(code)};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

WireFault ParseControl(ControlCode code, std::span<const uint8_t> body, Frame& out) {
    // The raw body is kept beside the decoded fields, so a received control frame can be encoded
    // again unchanged.
    out.body.assign(body.begin(), body.end());
    switch (code) {
        case ControlCode::Welcome:
            if (body.size() != 2) return WireFault::BadControlBody;
            // The bytes 01 02 give id 258.
            out.clientId = uint16_t((body[0] << 8) | body[1]);
            return WireFault::None;
        case ControlCode::UdpReady:
        case ControlCode::Bye:
        case ControlCode::Hello:
            return body.empty() ? WireFault::None : WireFault::BadControlBody;
        case ControlCode::Ticket: {
            if (body.size() < 2) return WireFault::BadControlBody;
            const size_t n = size_t((body[0] << 8) | body[1]);
            // The stated length must match the rest exactly: a 5-byte body has to say 3, so
            // neither a cut-off ticket nor trailing bytes are accepted.
            if (n != body.size() - 2) return WireFault::BadControlBody;
            out.ticket.assign(reinterpret_cast<const char*>(body.data() + 2), n);
            return WireFault::None;
        }
    }
    return WireFault::UnknownControl;
}

}  // namespace

WireFault ParseFrameBody(std::span<const uint8_t> body, Frame& out) {
    if (body.empty()) return WireFault::EmptyFrame;
    if (body.size() > MAX_FRAME_BYTES) return WireFault::OversizedFrame;
    // Clears what an earlier parse left in a reused Frame. The two size faults above return before
    // this and leave out untouched.
    out = Frame{};
    switch (body[0]) {
        case uint8_t(FrameKind::Game):
            // Three bytes are the kind and the tag, so a game frame of exactly 3 is valid and has
            // an empty payload.
            if (body.size() < 3) return WireFault::MissingTag;
            out.kind = FrameKind::Game;
            out.tag = uint16_t((body[1] << 8) | body[2]);
            out.body.assign(body.begin() + 3, body.end());
            return WireFault::None;
        case uint8_t(FrameKind::Control): {
            if (body.size() < 2) return WireFault::UnknownControl;
            out.kind = FrameKind::Control;
            const uint8_t code = body[1];
            // Checked before the cast, as a range from Welcome to Ticket; a new code outside those
            // two needs this test widened as well as a case in ParseControl.
            if (code < uint8_t(ControlCode::Welcome) || code > uint8_t(ControlCode::Ticket))
                return WireFault::UnknownControl;
            out.code = ControlCode(code);
            return ParseControl(out.code, body.subspan(2), out);
        }
        default:
            return WireFault::UnknownKind;
    }
}

std::vector<uint8_t> EncodeGameFrame(uint16_t tag, std::span<const uint8_t> payload) {
    return Framed(GameBody(tag, payload));
}

std::vector<uint8_t> EncodeControlFrame(ControlCode code, std::span<const uint8_t> body) {
    return Framed(ControlBody(code, body));
}

std::vector<uint8_t> EncodeWelcome(uint16_t clientId) {
    const uint8_t id[2] = {uint8_t(clientId >> 8), uint8_t(clientId)};
    return EncodeControlFrame(ControlCode::Welcome, id);
}

std::optional<std::vector<uint8_t>> EncodeTicket(const std::string& ticket) {
    // The length field has 16 bits, so 65535 bytes is the longest ticket that can be sent.
    if (ticket.size() > 0xFFFF) return std::nullopt;
    std::vector<uint8_t> body;
    PutU16(body, uint16_t(ticket.size()));
    body.insert(body.end(), ticket.begin(), ticket.end());
    return EncodeControlFrame(ControlCode::Ticket, body);
}

bool Deframer::Feed(std::span<const uint8_t> bytes, std::vector<Frame>& out) {
    // A fault is final: once a length or body is wrong, the start of the next frame can't be
    // known, so later bytes are refused.
    if (fault != WireFault::None) return false;
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    size_t at = 0;
    // at marks the end of the last whole frame and never passes the buffer's size, so these
    // unsigned subtractions can't wrap.
    while (buffer.size() - at >= 4) {
        const uint32_t n = (uint32_t(buffer[at]) << 24) | (uint32_t(buffer[at + 1]) << 16) |
                           (uint32_t(buffer[at + 2]) << 8) | uint32_t(buffer[at + 3]);
        // Judge the length before waiting for its bytes: a huge N never gets buffered.
        if (n == 0) fault = WireFault::EmptyFrame;
        else if (n > MAX_FRAME_BYTES) fault = WireFault::OversizedFrame;
        if (fault != WireFault::None) break;
        // The frame isn't complete yet. With 00 00 00 02 and one body byte, 5 - 0 - 4 = 1 is less
        // than 2, so all 5 bytes wait for the next call.
        if (buffer.size() - at - 4 < n) break;
        Frame f;
        fault = ParseFrameBody(std::span<const uint8_t>(buffer.data() + at + 4, n), f);
        if (fault != WireFault::None) break;
        out.push_back(std::move(f));
        at += 4 + n;
    }
    if (fault != WireFault::None) {
        // Only the unread bytes are dropped; frames already added to out stay there for the
        // caller.
        buffer.clear();
        return false;
    }
    // Consumed bytes are removed once, after the loop, so a chunk with many small frames doesn't
    // shift the buffer for each of them.
    buffer.erase(buffer.begin(), buffer.begin() + long(at));
    return true;
}

std::vector<uint8_t> EncodeGameDatagram(uint16_t clientId, uint16_t tag, std::span<const uint8_t> payload) {
    std::vector<uint8_t> d;
    // No length prefix is needed, since UDP keeps message borders; the id takes 2 bytes, so a game
    // datagram is the payload plus 5.
    PutU16(d, clientId);
    auto body = GameBody(tag, payload);
    d.insert(d.end(), body.begin(), body.end());
    return d;
}

std::vector<uint8_t> EncodeHelloDatagram(uint16_t clientId) {
    std::vector<uint8_t> d;
    PutU16(d, clientId);
    auto body = ControlBody(ControlCode::Hello, {});
    d.insert(d.end(), body.begin(), body.end());
    return d;
}

WireFault ParseDatagram(std::span<const uint8_t> datagram, Frame& out) {
    if (datagram.size() < 2) return WireFault::EmptyFrame;
    const auto id = uint16_t((datagram[0] << 8) | datagram[1]);
    const WireFault f = ParseFrameBody(datagram.subspan(2), out);
    // Set after parsing because ParseFrameBody resets out. The id is filled in even when the body
    // is faulty, so the caller must look at the returned fault.
    out.clientId = id;
    return f;
}

}  // namespace realtime
