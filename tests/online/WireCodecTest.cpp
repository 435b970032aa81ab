/*
 * Checks the byte format of the game's network records in both directions. The rows of
 * GoldenTable() run through two parameterized tests: a record must write exactly the listed bytes
 * and read back equal, and a payload that is cut short or one byte too long must be refused.
 * Further tests cover bad counts, records too large to send, narrowed numbers, text conversion,
 * half floats, RPC argument images and compressed rotations. Tests of whole records go through
 * NetMessage, while those of single primitives use PayloadWriter and PayloadReader directly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "online/GameModeConversion.h"
#include "online/shared/SerializationExtensions.h"
#include "tests/online/WireTestSupport.h"

using namespace GameServer::Shared;
using namespace wiretest;
using realtime::NetMessage;
using realtime::PayloadReader;
using realtime::PayloadWriter;

namespace {

// Turns bytes into text such as "00 0a ff ", high nibble first, so a failed comparison shows
// readable hex.
std::string Hex(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t x : b) s += std::string{d[x >> 4], d[x & 15], ' '};
    return s;
}

class GoldenVectors : public testing::TestWithParam<GoldenCase> {};

// The flag starts as true, so the check passes only if write() sets it from the writer. The bytes
// are compared first because that same call fills the flag.
TEST_P(GoldenVectors, WritesTheBytesAndReadsThemBackEqual) {
    const GoldenCase& c = GetParam();
    bool refused = true;
    EXPECT_EQ(Hex(c.write(refused)), Hex(c.bytes));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(c.readsBackEqual(c.bytes));
}

// The three-byte "1 denied" row is tried with 0, 1, 2 and then 4 bytes. A row without payload
// skips the loop and gets just the extra byte.
TEST_P(GoldenVectors, EveryShorterPrefixAndOneExtraByteAreRefused) {
    const GoldenCase& c = GetParam();
    for (size_t n = 0; n < c.bytes.size(); ++n)
        EXPECT_FALSE(c.reads(Bytes(c.bytes.begin(), c.bytes.begin() + long(n)))) << "prefix of " << n << " bytes";
    Bytes longer = c.bytes;
    longer.push_back(0);
    EXPECT_FALSE(c.reads(longer)) << "one extra byte";
}

// gtest allows letters, digits and underscores in these names and needs them unique within the
// suite. "201 winner" becomes "201_winner", so row names must still differ once their other
// characters are replaced.
INSTANTIATE_TEST_SUITE_P(EveryTag, GoldenVectors, testing::ValuesIn(GoldenTable()), [](const auto& info) {
    std::string n = info.param.name;
    // The cast matters where char is signed: std::isalnum is undefined for negative values other
    // than EOF.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Bytes that no record may accept: bad counts behind otherwise valid prefixes.
struct Malformed {
    const char* name;
    std::function<bool(const Bytes&)> reads;
    Bytes bytes;
};

// The template argument picks the record, so the tag handed to Received can be 0. A new R for each
// call keeps the fields of one case out of the next.
template <class R>
std::function<bool(const Bytes&)> ReadsAs() {
    return [](const Bytes& b) {
        R r;
        return NetMessage::Received(0, b).Read(r);
    };
}

// The counts are chosen to isolate one rule. 0xFFFFFFFE is -2 and 0x7FFFFFFE is even too, so
// oddness cannot be what refuses them, while the odd string has its three bytes present. An RPC
// argument is a four-byte length, a type byte and a value: length 3 with type 5 leaves two bytes
// for a four-byte integer.
TEST(WireRefusals, BadCountsAreMalformed) {
    const Malformed cases[] = {
        {"negative string count", ReadsAs<LeaveRoomRequest>(), {0xFF, 0xFF, 0xFF, 0xFE}},
        {"string count past the end", ReadsAs<LeaveRoomRequest>(), {0, 0, 0, 4, 'a', 0}},
        {"huge string count", ReadsAs<LeaveRoomRequest>(), {0x7F, 0xFF, 0xFF, 0xFE, 'a', 0}},
        {"odd string count", ReadsAs<LeaveRoomRequest>(), {0, 0, 0, 3, 'a', 0, 'b'}},
        {"negative array count", ReadsAs<PlayerSpawnMessage>(), {0x80, 0, 0, 0}},
        {"array count past the end", ReadsAs<PlayerSpawnMessage>(), Cat({{0, 0, 0, 2, 0, 1}, Str(""), Str(""), EmptyAvatar()})},
        {"huge array count", ReadsAs<PlayerSpawnMessage>(), {0x7F, 0xFF, 0xFF, 0xFF}},
        {"one-byte count past the end", ReadsAs<PlayersTeamsColor>(), {3, 0, 1, 0, 0, 2, 1}},
        {"255 bubbles announced, none sent", ReadsAs<BubblesGameUpdate>(), {1, 255, 0, 0, 0, 0}},
        {"rpc argument count past the end", ReadsAs<RpcData>(), Cat({{0, 1, 0, 2}, Str("M"), {0xFF, 0xFF}, {0, 0, 0, 2, 1, 1}})},
        {"rpc argument of an unknown type", ReadsAs<RpcData>(), Cat({{0, 1, 0, 2}, Str("M"), {0, 1}, {0, 0, 0, 2, 99, 1}})},
        {"rpc argument image with a byte left", ReadsAs<RpcData>(), Cat({{0, 1, 0, 2}, Str("M"), {0, 1}, {0, 0, 0, 3, 1, 1, 0}})},
        {"rpc argument image cut short", ReadsAs<RpcData>(), Cat({{0, 1, 0, 2}, Str("M"), {0, 1}, {0, 0, 0, 3, 5, 0, 0}})},
        {"rpc negative byte array", ReadsAs<RpcData>(), Cat({{0, 1, 0, 2}, Str("M"), {0, 1}, {0xFF, 0xFF, 0xFF, 0xFF}})},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.reads(c.bytes)) << c.name;
}

TEST(WireRefusals, TheWriterRefusesWhatAFieldCannotHold) {
    PlayersTeamsColor colors;
    // One byte counts the colours, so 255 is the limit. 256 cut to a byte would announce 0 entries
    // with 256 behind it.
    colors.Players.assign(255, PlayerTeamColor(1, TeamColor::Blue));
    EXPECT_TRUE(NetMessage(202, colors).Sendable());
    colors.Players.push_back(PlayerTeamColor(2, TeamColor::Yellow));
    EXPECT_FALSE(NetMessage(202, colors).Sendable()) << "256 colours behind a one-byte count";

    BubblesGameUpdate bubbles;
    bubbles.Bubbles.assign(256, BubbleSpawn{});
    const NetMessage refused(204, bubbles);
    // A refused message exposes an empty payload, not the part that was written before the
    // refusal.
    EXPECT_FALSE(refused.Sendable());
    EXPECT_TRUE(refused.Payload().empty());

    // 64 KiB is the most a payload holds: a 4-byte count plus 65532 bytes of text.
    LeaveRoomRequest leave(std::string(32766, 'a'));
    EXPECT_TRUE(NetMessage(101, leave).Sendable());
    EXPECT_EQ(NetMessage(101, leave).Payload().size(), realtime::MAX_PAYLOAD_BYTES);
    // One more ASCII character costs two bytes: 4 + 32767 * 2 = 65538, against a limit of 65536.
    leave.roomName.push_back('b');
    EXPECT_FALSE(NetMessage(101, leave).Sendable()) << "64 KiB + 2";

    PayloadWriter raw;
    // The temporary vector lives until the end of this statement, so data() stays valid during the
    // call. Filling the payload exactly is accepted; the single byte after it crosses the limit.
    raw.WriteRaw(std::vector<uint8_t>(realtime::MAX_PAYLOAD_BYTES, 1).data(), realtime::MAX_PAYLOAD_BYTES);
    EXPECT_FALSE(raw.Refused());
    raw.WriteByte(1);
    EXPECT_TRUE(raw.Refused()) << "64 KiB + 1";
    // The refusal travels with the writer when it is moved into the message.
    EXPECT_FALSE(NetMessage(216, std::move(raw)).Sendable());

    RpcData lying(1, 2, "M", {true});
    // The count is a field beside the argument list, so the two can disagree. Here it says 2 while
    // the list holds one argument.
    lying.paramentersLength = 2;
    EXPECT_FALSE(NetMessage(910, lying).Sendable()) << "an argument count that does not match the arguments";
}

TEST(WireValues, ReadAsTheWireSays) {
    WinnerFlag w;
    // Who is read first and gets 7, then IsWinner gets 2.
    ASSERT_TRUE(NetMessage::Received(321, {7, 2}).Read(w));
    EXPECT_TRUE(w.IsWinner) << "a bool byte other than 0 reads true";
    EXPECT_EQ(static_cast<int>(w.Who), 7) << "an unknown colour is kept as read";

    AnswerFeedback a;
    // 65536 is 0x10000, whose low 16 bits are 0. For -1 those bits are all set, and 65535 comes
    // back because no sign is restored.
    a.RightAnswer = 65536;
    a.Feedback = FeedbackType::Incorrect;
    AnswerFeedback back;
    ASSERT_TRUE(NetMessage(206, a).Read(back));
    EXPECT_EQ(back.RightAnswer, 0) << "only the low 16 bits arrive";
    EXPECT_EQ(NetMessage(206, a).Payload()[0], 255) << "Incorrect is 255";
    a.RightAnswer = -1;
    ASSERT_TRUE(NetMessage(206, a).Read(back));
    EXPECT_EQ(back.RightAnswer, 65535);

}

TEST(WireValues, GameModesConvertByName) {
    using Wire = GameServer::Shared::GameMode;
    // An empty optional marks a wire value with no client mode, including a number such as 99 that
    // is outside the named ones.
    struct Case {
        Wire wire;
        std::optional<::GameMode> client;
    } cases[] = {
        {Wire::Pregame, std::nullopt},
        {Wire::Bolhas, std::nullopt},
        {Wire::VornaOuQuelta, ::GameMode::VornaOuQuelta},  // 2 on the wire, 0 in the client
        {Wire::TortaNaCara, ::GameMode::TortaNaCara},
        {Wire::Pisos, ::GameMode::Pisos},                  // 4 on the wire, 2 in the client
        {static_cast<Wire>(99), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameClient::ToClientGameMode(c.wire), c.client) << int(c.wire);
        // The way back is checked only where a client mode exists, since *c.client needs a value.
        if (c.client) EXPECT_EQ(GameClient::ToServerGameMode(*c.client), c.wire);
    }
    // Wire value 2 is VornaOuQuelta, which is 0 in the client, while client value 2 is Pisos. A
    // plain cast between the enums would pick the wrong round.
    EXPECT_NE(GameClient::ToClientGameMode(static_cast<Wire>(2)), static_cast<::GameMode>(2));
}

TEST(WireStrings, Utf16OnTheWire) {
    // The length counts bytes and is big-endian, but the 16-bit units after it are little-endian.
    // D83D DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The text "\xEF\xBF\xBD" "a"
    // is two literals because a hex escape would otherwise swallow the a as another digit.
    struct Case {
        const char* name;
        Bytes wire;
        std::string text;
    } cases[] = {
        {"five characters take ten bytes", {0, 0, 0, 10, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0}, "abcde"},
        {"empty", {0, 0, 0, 0}, ""},
        {"surrogate pair", {0, 0, 0, 4, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", {0, 0, 0, 4, 0x3D, 0xD8, 'a', 0}, "\xEF\xBF\xBD" "a"},
        {"lone low surrogate", {0, 0, 0, 2, 0x00, 0xDE}, "\xEF\xBF\xBD"},
        {"reversed pair", {0, 0, 0, 4, 0x00, 0xDE, 0x3D, 0xD8}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"accent", {0, 0, 0, 2, 0xE7, 0}, "\xC3\xA7"},
    };
    for (const auto& c : cases) {
        PayloadReader r(c.wire);
        EXPECT_EQ(r.ReadString(), c.text) << c.name;
        // Asked after the read, this also proves that the string consumed its bytes to the last
        // one.
        EXPECT_TRUE(r.Complete()) << c.name;
    }
    // Broken UTF-8 going out becomes U+FFFD, never a byte the server cannot read.
    PayloadWriter w;
    // 0xFF cannot start a UTF-8 sequence and 0xC3 lacks its second byte. Each becomes one U+FFFD,
    // so three units make a length of 6.
    w.WriteString("a\xFF\xC3");
    EXPECT_EQ(Hex(w.Bytes()), Hex({0, 0, 0, 6, 'a', 0, 0xFD, 0xFF, 0xFD, 0xFF}));
}

// Near 1 a half moves in steps of 2^-10, so 1 + 2^-11 is a tie and goes to the even 0x3C00.
// Subnormals step by 2^-24. Past 65504 the next step would be 65536, so the tie at 65520 already
// gives infinity while 65519 still rounds down.
TEST(WireHalfFloats, RoundToNearestEven) {
    struct Case {
        const char* name;
        float value;
        uint16_t half;
    } cases[] = {
        {"one", 1.0f, 0x3C00},
        {"tie between 1 and the next rounds to 1 (even)", 1.0f + std::ldexp(1.0f, -11), 0x3C00},
        {"tie above an odd mantissa rounds up", 1.0f + 3 * std::ldexp(1.0f, -11), 0x3C02},
        {"just above a tie rounds up", std::nextafter(1.0f + std::ldexp(1.0f, -11), 2.0f), 0x3C01},
        {"smallest subnormal", std::ldexp(1.0f, -24), 0x0001},
        {"half the smallest subnormal ties to zero", std::ldexp(1.0f, -25), 0x0000},
        {"above half the smallest subnormal", std::nextafter(std::ldexp(1.0f, -25), 1.0f), 0x0001},
        {"subnormal tie rounds to even", 1.5f * std::ldexp(1.0f, -24), 0x0002},
        {"largest subnormal", 1023 * std::ldexp(1.0f, -24), 0x03FF},
        {"smallest normal", std::ldexp(1.0f, -14), 0x0400},
        {"subnormal rounding up into the normals", std::ldexp(1.0f, -14) - std::ldexp(1.0f, -26), 0x0400},
        {"largest half", 65504.0f, 0x7BFF},
        {"below the overflow tie", 65519.0f, 0x7BFF},
        {"overflow tie gives infinity", 65520.0f, 0x7C00},
        {"far overflow", 1.0e9f, 0x7C00},
        {"negative overflow", -1.0e9f, 0xFC00},
        {"negative zero", -0.0f, 0x8000},
        {"infinity", INFINITY, 0x7C00},
        {"nan stays nan", NAN, 0x7E00},
        {"float subnormal to zero", std::ldexp(1.0f, -140), 0x0000},
    };
    for (const auto& c : cases) EXPECT_EQ(PayloadWriter::FloatToHalf(c.value), c.half) << c.name;
    EXPECT_EQ(PayloadReader::HalfToFloat(0x7BFF), 65504.0f);
    EXPECT_EQ(PayloadReader::HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    // 0x83FF is the sign bit plus the largest subnormal mantissa, 1023.
    EXPECT_EQ(PayloadReader::HalfToFloat(0x83FF), -1023 * std::ldexp(1.0f, -24));
    EXPECT_TRUE(std::isinf(PayloadReader::HalfToFloat(0xFC00)));
    EXPECT_TRUE(std::isnan(PayloadReader::HalfToFloat(0x7C01)));
    // Every finite half comes back to the same half.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        // An exponent with all bits set means infinity or NaN. Those are skipped because a NaN
        // such as 0x7C01 need not keep its mantissa bits on the way back.
        if ((h & 0x7C00) == 0x7C00) continue;
        ASSERT_EQ(PayloadWriter::FloatToHalf(PayloadReader::HalfToFloat(uint16_t(h))), h) << h;
    }
}

// Time maps 0..255 onto 3..5 and scale onto 0.5..2. For 128 that is about 4.004 and 1.253; an
// integer division 128 / 255 would give 0 and leave both at their minimum.
TEST(WireBubbleSpawn, DerivedValuesDivideAsFloats) {
    struct Case {
        uint8_t raw;
        float time, scale;
    } cases[] = {
        {0, 3.0f, 0.5f},
        {255, 5.0f, 2.0f},
        {128, 3.0f + 2.0f * (128.0f / 255.0f), 0.5f + 1.5f * (128.0f / 255.0f)},
        {1, 3.0f + 2.0f * (1.0f / 255.0f), 0.5f + 1.5f * (1.0f / 255.0f)},
    };
    for (const auto& c : cases) {
        BubbleSpawn b;
        b.Time = c.raw;
        b.Scale = c.raw;
        EXPECT_FLOAT_EQ(b.TimeFloat(), c.time) << int(c.raw);
        EXPECT_FLOAT_EQ(b.ScaleFloat(), c.scale) << int(c.raw);
    }
    BubbleSpawn b;
    // 0xB800 has the sign bit and exponent 14, so it is -(2^-1). A float holds any finite half
    // exactly, which allows EXPECT_EQ here.
    b.XValue = 0xB800;
    b.YValue = 0x7BFF;
    EXPECT_EQ(b.XFloat(), -0.5f);
    EXPECT_EQ(b.YFloat(), 65504.0f);
}

TEST(WireObjectImages, PlainValuesComeBackEqual) {
    // The casts choose the variant alternative. Comparing index() catches a value that returns
    // under another type, such as uint8_t 0 as false.
    const RpcValue values[] = {true, false, uint8_t(0), uint8_t(255), int16_t(-32768), uint16_t(65535), int32_t(INT32_MIN),
                               0.1f, -0.0f, std::string(""), std::string("ol\xC3\xA1")};
    for (const auto& v : values) {
        auto back = ObjectToByteConverter::ByteArrayToObject(ObjectToByteConverter::ObjectToByteArray(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->index(), v.index());
        EXPECT_TRUE(*back == v);
    }
    // An image needs a type byte from 1 to 7, so 0 and 8 are the nearest values outside.
    EXPECT_FALSE(ObjectToByteConverter::ByteArrayToObject({}).has_value());
    EXPECT_FALSE(ObjectToByteConverter::ByteArrayToObject({0}).has_value());
    EXPECT_FALSE(ObjectToByteConverter::ByteArrayToObject({8, 0}).has_value());
}

namespace ext = SerializationExtensions;

TEST(WireExtensions, Rotations) {
    // The first byte names the largest component, which is left out and rebuilt from unit length;
    // the other three follow as signed 16-bit numbers. The rebuilt one comes out positive, so
    // negated identity is sent as identity, the same rotation. In the tie 0.5 is stored as 0x3FFF,
    // slightly low, so an exact match is impossible.
    struct Case {
        const char* name;
        Quaternionf in;
        Bytes wire;
        Quaternionf out;
    } cases[] = {
        {"identity", {0, 0, 0, 1}, {3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1}},
        {"negated identity", {0, 0, 0, -1}, {3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1}},
        {"x largest", {1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0}},
        {"a tie keeps the first", {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0x3F, 0xFF, 0x3F, 0xFF, 0x3F, 0xFF}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        PayloadWriter w;
        ext::WriteQuaternionCompressed(w, c.in);
        EXPECT_EQ(Hex(w.Bytes()), Hex(c.wire)) << c.name;
        PayloadReader r(w.Bytes());
        const Quaternionf q = ext::ReadQuaternionCompressed(r);
        EXPECT_TRUE(r.Complete());
        // All zeros in out is a marker for an approximate check, not an expected rotation.
        if (c.out == Quaternionf{0, 0, 0, 0}) {
            EXPECT_NEAR(q.x, 0.5f, 1e-3) << c.name;
            EXPECT_NEAR(q.w, 0.5f, 1e-3) << c.name;
        } else {
            EXPECT_EQ(q, c.out) << c.name;
        }
    }
}

TEST(WireExtensions, ComponentsPastUnitLengthGiveZeroNotNan) {
    {
        PayloadWriter w;
        // x and y alone give a squared length of 2, so rebuilding w would take the square root of
        // -1.
        ext::WriteQuaternion(w, {1, 1, 0, 0});
        PayloadReader r(w.Bytes());
        const Quaternionf q = ext::ReadQuaternion(r);
        EXPECT_EQ(q.w, 0.0f);
    }
    {
        // Index 1 leaves out y, and the other three are near 1, 1 and -1. Their squares sum to
        // about 3, again beyond unit length.
        const Bytes wire{1, 0x7F, 0xFF, 0x7F, 0xFF, 0x80, 0x00};
        PayloadReader r(wire);
        const Quaternionf q = ext::ReadQuaternionCompressed(r);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_FALSE(std::isnan(q.x + q.y + q.z + q.w));
    }
    {
        PayloadWriter w;
        // Three floats make the 12 bytes, and w returns as sqrt(1 - 0.36) = 0.8.
        ext::WriteQuaternion(w, {0.6f, 0, 0, -0.8f});
        PayloadReader r(w.Bytes());
        EXPECT_NEAR(ext::ReadQuaternion(r).w, 0.8f, 1e-6) << "a negative w reads back positive";
        EXPECT_EQ(w.Size(), 12u);
    }
}

TEST(WireExtensions, AnglesFlagsAndVectors) {
    PayloadWriter w;
    // At 10430 steps per radian pi comes to about 32766.8, and the fraction is dropped. The
    // tolerance below is one such step.
    ext::WriteAngle(w, std::numbers::pi_v<float>);
    EXPECT_EQ(Hex(w.Bytes()), Hex({0x7F, 0xFE})) << "pi is 32766";
    PayloadReader r(w.Bytes());
    EXPECT_NEAR(ext::ReadAngle(r), std::numbers::pi_v<float>, 1.0f / 10430);

    PayloadWriter f;
    std::vector<bool> flags(10, false);
    // Flags fill each byte from the lowest bit: 0 and 3 give 0x01 + 0x08 = 0x09, and flag 9 is bit
    // 1 of the second byte.
    flags[0] = flags[3] = flags[9] = true;
    ext::WriteBoolsAsBytes(f, flags);
    EXPECT_EQ(Hex(f.Bytes()), Hex({0x09, 0x02})) << "ten flags, two bytes, upper bits 0";
    PayloadReader fr(f.Bytes());
    EXPECT_EQ(ext::ReadBytesAsBools(fr, 10), flags);
    const Bytes oneByte{0xFF};
    PayloadReader shortFlags(oneByte);
    // 2^30 flags would need 2^27 bytes, and one is present.
    EXPECT_TRUE(ext::ReadBytesAsBools(shortFlags, 1 << 30).empty());
    EXPECT_TRUE(shortFlags.Failed()) << "more flags than bytes fails before allocating";
    EXPECT_TRUE(ext::GetBit(0x80, 7));
    // Bit 8 lies outside the byte and reads as clear.
    EXPECT_FALSE(ext::GetBit(0x80, 8));

    PayloadWriter v;
    ext::WriteVector3(v, {1, -2, 0.5f});
    ext::WriteVector2(v, {3, 4});
    // Five full floats of four bytes each, not halves.
    EXPECT_EQ(v.Size(), 20u);
    PayloadReader vr(v.Bytes());
    EXPECT_EQ(ext::ReadVector3(vr), (Vector3f{1, -2, 0.5f}));
    EXPECT_EQ(ext::ReadVector2(vr), (Vector2f{3, 4}));
    EXPECT_TRUE(vr.Complete());
}

}  // namespace
