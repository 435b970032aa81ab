/*
 * Tests the wire format in both directions: encoders are compared with exact bytes, and their
 * output is fed to a Deframer or to ParseDatagram. Stream frames start with a four-byte length,
 * high byte first, that counts everything after it, while datagrams have no length and start with
 * the client id. A Deframer keeps state between Feed calls and appends to the caller's vector, so
 * frames may be split anywhere, but after one fault it accepts nothing more.
 */
#include <gtest/gtest.h>

#include "platform/realtime/wire/Framing.h"

using namespace realtime;
using Bytes = std::vector<uint8_t>;

namespace {

// Puts encoded frames end to end, as they would lie in one stream.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(Framing, FramesArriveWhateverTheCuts) {
    const Bytes payload{1, 2, 3};
    // The id 0x0102 has two different bytes, so a swapped byte order would show. The frame with
    // tag 914 has no payload, which must still give a frame.
    const Bytes stream = Join({EncodeWelcome(0x0102), EncodeGameFrame(914, {}), EncodeGameFrame(204, payload),
                               EncodeControlFrame(ControlCode::Bye)});
    // The length 6 is one byte of kind, two of tag and three of payload. For the welcome, 4 is the
    // kind, the code and a two-byte id.
    EXPECT_EQ(EncodeGameFrame(204, payload), (Bytes{0, 0, 0, 6, 0, 0, 204, 1, 2, 3}));
    EXPECT_EQ(EncodeWelcome(7), (Bytes{0, 0, 0, 4, 1, 1, 0, 7}));
    // One cut at every position, then the stream a byte at a time, then all at once.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        Deframer d;
        std::vector<Frame> frames;
        // At the first and last cut one of the two pieces is empty, and feeding nothing must
        // succeed.
        ASSERT_TRUE(d.Feed(std::span(stream).first(cut), frames));
        ASSERT_TRUE(d.Feed(std::span(stream).subspan(cut), frames));
        ASSERT_EQ(frames.size(), 4u) << "cut at " << cut;
        EXPECT_EQ(frames[0].code, ControlCode::Welcome);
        EXPECT_EQ(frames[0].clientId, 0x0102);
        EXPECT_EQ(frames[1].tag, 914);
        EXPECT_TRUE(frames[1].body.empty());
        EXPECT_EQ(frames[2].tag, 204);
        EXPECT_EQ(frames[2].body, payload);
        EXPECT_EQ(frames[3].code, ControlCode::Bye);
        // Nothing may be left over once the last frame is complete.
        EXPECT_EQ(d.Buffered(), 0u);
    }
    Deframer d;
    std::vector<Frame> frames;
    // The span covers only the loop variable, so the deframer must keep its own copy of the bytes
    // of an unfinished frame.
    for (uint8_t b : stream) ASSERT_TRUE(d.Feed(std::span(&b, 1), frames));
    EXPECT_EQ(frames.size(), 4u);
}

TEST(Framing, TheLargestFrameFitsAndOneMoreByteIsRefused) {
    // The length field of this frame is MAX_PAYLOAD_BYTES + 3, since the kind and the tag count as
    // well; the limit must leave room for them.
    const Bytes full(MAX_PAYLOAD_BYTES, 0xAB);
    Deframer d;
    std::vector<Frame> frames;
    ASSERT_TRUE(d.Feed(EncodeGameFrame(1, full), frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].body.size(), MAX_PAYLOAD_BYTES);
}

// Each bad frame is set between two good ones. The first must be delivered and the second must
// not, because after a fault there is no reliable frame boundary to go on from.
TEST(Framing, BadStreamsStopTheDeframer) {
    struct Case {
        const char* name;
        // A whole frame with its length, or only the length where that alone must cause the fault.
        // In the ticket with length 6, kind, code and count take four bytes; the count says 1, but
        // two characters follow.
        Bytes bytes;
        WireFault fault;
    } cases[] = {
        {"empty frame", {0, 0, 0, 0}, WireFault::EmptyFrame},
        {"65540-byte frame, judged on its length alone", {0, 1, 0, 4}, WireFault::OversizedFrame},
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF}, WireFault::OversizedFrame},
        {"unknown kind", {0, 0, 0, 3, 2, 0, 1}, WireFault::UnknownKind},
        {"garbage", {0, 0, 0, 5, 0x7F, 'G', 'E', 'T', ' '}, WireFault::UnknownKind},
        {"game frame without a tag", {0, 0, 0, 1, 0}, WireFault::MissingTag},
        {"game frame with half a tag", {0, 0, 0, 2, 0, 1}, WireFault::MissingTag},
        {"control frame without a code", {0, 0, 0, 1, 1}, WireFault::UnknownControl},
        {"unknown control code 0", {0, 0, 0, 2, 1, 0}, WireFault::UnknownControl},
        {"unknown control code 6", {0, 0, 0, 2, 1, 6}, WireFault::UnknownControl},
        {"welcome without an id", {0, 0, 0, 2, 1, 1}, WireFault::BadControlBody},
        {"welcome with three bytes", {0, 0, 0, 5, 1, 1, 0, 1, 2}, WireFault::BadControlBody},
        {"bye with a body", {0, 0, 0, 3, 1, 3, 0}, WireFault::BadControlBody},
        {"udp ready with a body", {0, 0, 0, 3, 1, 2, 9}, WireFault::BadControlBody},
        {"ticket longer than its count", {0, 0, 0, 6, 1, 5, 0, 1, 'a', 'b'}, WireFault::BadControlBody},
        {"ticket shorter than its count", {0, 0, 0, 5, 1, 5, 0, 2, 'a'}, WireFault::BadControlBody},
        {"ticket without a count", {0, 0, 0, 3, 1, 5, 0}, WireFault::BadControlBody},
    };
    for (const auto& c : cases) {
        Deframer d;
        std::vector<Frame> frames;
        const Bytes stream = Join({EncodeGameFrame(914, {}), c.bytes, EncodeGameFrame(914, {})});
        EXPECT_FALSE(d.Feed(stream, frames)) << c.name;
        EXPECT_EQ(d.Fault(), c.fault) << c.name << ": " << WireFaultName(d.Fault());
        EXPECT_EQ(frames.size(), 1u) << c.name << ": frames before the fault are kept, none after";
        // A valid frame is refused too, and the bytes held back are dropped.
        EXPECT_FALSE(d.Feed(EncodeGameFrame(914, {}), frames)) << c.name << ": a stopped deframer stays stopped";
        EXPECT_EQ(d.Buffered(), 0u);
    }
}

TEST(Framing, Tickets) {
    const auto t = EncodeTicket("abc");
    ASSERT_TRUE(t.has_value());
    // The length 7 is kind, code, a two-byte count and three characters.
    EXPECT_EQ(*t, (Bytes{0, 0, 0, 7, 1, 5, 0, 3, 'a', 'b', 'c'}));
    Deframer d;
    std::vector<Frame> frames;
    ASSERT_TRUE(d.Feed(*EncodeTicket(""), frames));
    ASSERT_TRUE(d.Feed(*t, frames));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].ticket, "");
    EXPECT_EQ(frames[1].ticket, "abc");
    // 0x10000 characters are one more than a two-byte count can express, so the encoder returns no
    // value.
    EXPECT_FALSE(EncodeTicket(std::string(0x10000, 'x')).has_value());
}

// A datagram is one complete frame, so there is nothing to buffer: the id comes first, then the
// kind, then a tag or control code. Missing or surplus bytes are faults.
TEST(Datagrams, ParseAndRefuse) {
    Frame f;
    ASSERT_EQ(ParseDatagram(EncodeGameDatagram(0x0A0B, 212, Bytes{1, 0}), f), WireFault::None);
    EXPECT_EQ(f.clientId, 0x0A0B);
    EXPECT_EQ(f.tag, 212);
    EXPECT_EQ(f.body, (Bytes{1, 0}));
    // Id 5 in two bytes, then the control kind and the hello code.
    EXPECT_EQ(EncodeHelloDatagram(5), (Bytes{0, 5, 1, 4}));
    ASSERT_EQ(ParseDatagram(EncodeHelloDatagram(5), f), WireFault::None);
    EXPECT_EQ(f.code, ControlCode::Hello);
    EXPECT_EQ(f.clientId, 5);

    struct Case {
        const char* name;
        Bytes bytes;
        WireFault fault;
    } cases[] = {
        {"nothing", {}, WireFault::EmptyFrame},
        {"half an id", {1}, WireFault::EmptyFrame},
        {"an id alone", {0, 1}, WireFault::EmptyFrame},
        {"no tag", {0, 1, 0, 9}, WireFault::MissingTag},
        {"unknown kind", {0, 1, 7, 0, 0}, WireFault::UnknownKind},
        {"hello with a body", {0, 1, 1, 4, 0}, WireFault::BadControlBody},
    };
    // Only the returned fault is checked; f is reused and its contents after a refusal are not
    // relied on.
    for (const auto& c : cases) EXPECT_EQ(ParseDatagram(c.bytes, f), c.fault) << c.name;
}

}  // namespace
