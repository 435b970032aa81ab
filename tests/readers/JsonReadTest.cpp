/*
 * Checks how JSON text and numbers turn into C++ values, from a single conversion up to a whole
 * parsed text. Tables of cases drive the conversions, the bracket count, the limited parse and the
 * saturating integer helpers, and a failing row prints its label or its numbers. The member
 * readers are called one after another against a LogCapture instead, so that the value returned
 * and the reason logged are looked at together.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

namespace {

using nlohmann::json;

// One value read as every supported type: what each conversion must give.
struct AsCase {
    const char* what;
    json value;
    // In this and the following columns an empty optional means that the conversion must give
    // nothing, which keeps a refusal apart from false, an empty text or zero.
    std::optional<bool> asBool;
    std::optional<std::string> asText;
    std::optional<int32_t> asInt;
    std::optional<int64_t> asInt64;
    std::optional<float> asFloat;
};

TEST(JsonAsTest, ConvertsOnlyWhatFits) {
    const double inf = std::numeric_limits<double>::infinity();
    // Integers are judged by value and not by how they are stored: 3.0 gives 3, 2.5 gives nothing.
    // 2^63 is one past the largest int64_t, so casting that double would be undefined behaviour. A
    // float may round, so 2147483647 is expected as 2147483647.f, which really holds 2147483648,
    // but 1e39 is past the float maximum of about 3.4e38 and gives nothing.
    const AsCase cases[] = {
        {"true", true, true, {}, {}, {}, {}},
        {"text", "7", {}, "7", {}, {}, {}},
        {"empty text", "", {}, "", {}, {}, {}},
        {"small integer", 7, {}, {}, 7, 7, 7.f},
        {"negative integer", -3, {}, {}, -3, -3, -3.f},
        {"int32 max", 2147483647, {}, {}, 2147483647, 2147483647, 2147483647.f},
        {"just past int32", 2147483648LL, {}, {}, {}, 2147483648LL, 2147483648.f},
        {"past int64", json::parse("18446744073709551615"), {}, {}, {}, {}, 18446744073709551615.f},
        {"whole double", 3.0, {}, {}, 3, 3, 3.f},
        {"fraction", 2.5, {}, {}, {}, {}, 2.5f},
        {"1e30 is no integer", 1e30, {}, {}, {}, {}, 1e30f},
        {"1e300 fits no float", 1e300, {}, {}, {}, {}, {}},
        {"1e39 fits no float", 1e39, {}, {}, {}, {}, {}},
        {"2^63 as double", 9223372036854775808.0, {}, {}, {}, {}, 9223372036854775808.f},
        {"infinity", inf, {}, {}, {}, {}, {}},
        {"not a number", std::nan(""), {}, {}, {}, {}, {}},
        {"null", nullptr, {}, {}, {}, {}, {}},
        {"list", json::array({1}), {}, {}, {}, {}, {}},
        {"object", json::object(), {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::JsonAs<bool>(c.value), c.asBool) << c.what;
        EXPECT_EQ(engine::JsonAs<std::string>(c.value), c.asText) << c.what;
        EXPECT_EQ(engine::JsonAs<int32_t>(c.value), c.asInt) << c.what;
        EXPECT_EQ(engine::JsonAs<int64_t>(c.value), c.asInt64) << c.what;
        EXPECT_EQ(engine::JsonAs<float>(c.value), c.asFloat) << c.what;
    }
}

TEST(JsonReadTest, MissingIsQuietAndEveryOtherMismatchIsLoggedWithFileAndMember) {
    const engine::JsonSource source{"some/file.json"};
    const json doc = {{"count", "three"}, {"name", 5}, {"big", 1e39}, {"none", nullptr}, {"ok", 4}};
    // Lines pile up here for the whole test, so each expected text names a member of its own; a
    // shared text could be satisfied by an earlier line.
    engine::LogCapture log;
    EXPECT_EQ(engine::JsonRead(doc, "missing", 9, source), 9);
    // Has to stand before the first mismatch, as the capture would no longer be empty after it.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(engine::JsonRead(doc, "count", 9, source), 9);
    EXPECT_TRUE(log.Contains("some/file.json: member 'count' is a text, not a whole number; using the default"));
    EXPECT_EQ(engine::JsonRead<std::string>(doc, "name", "x", source), "x");
    EXPECT_TRUE(log.Contains("some/file.json: member 'name' is a number, not a text"));
    // 1e39 is a finite double, but the default 1.f asks for a float, which cannot hold it.
    EXPECT_EQ(engine::JsonRead(doc, "big", 1.f, source), 1.f);
    EXPECT_TRUE(log.Contains("member 'big' is out of range"));
    EXPECT_EQ(engine::JsonRead(doc, "none", true, source), true);
    EXPECT_TRUE(log.Contains("member 'none' is null"));
    // The 4 is not clamped to 3: a value outside the range gives the default 1.
    EXPECT_EQ(engine::JsonReadInRange(doc, "ok", 1, 0, 3, source), 1);
    EXPECT_TRUE(log.Contains("member 'ok' is outside 0..3"));
    EXPECT_EQ(engine::JsonRequire<int>(doc, "ok", source), 4);
    // A required member has no default to fall back on, so the result is empty, and Entry(2) puts
    // the place in the list into the logged source.
    EXPECT_FALSE(engine::JsonRequire<int>(doc, "gone", source.Entry(2)));
    EXPECT_TRUE(log.Contains("some/file.json entry 2: member 'gone' is missing; entry left out"));
    // Members of something that is not an object read as missing.
    EXPECT_EQ(engine::JsonRead(json::array({1}), "count", 5, source), 5);
    EXPECT_TRUE(engine::JsonList(json(3), "x", source).empty());
}

TEST(JsonReadTest, AListWithOneWrongElementGivesTheDefaultList) {
    const engine::JsonSource source{"f.json"};
    engine::LogCapture log;
    EXPECT_EQ(engine::JsonReadList<float>(json{{"n", {1, 2.5}}}, "n", {}, source), (std::vector<float>{1, 2.5f}));
    // The 1 before the wrong element is dropped as well: the result is the default {9}, not {1}.
    EXPECT_EQ(engine::JsonReadList<float>(json{{"n", {1, "2"}}}, "n", {9}, source), std::vector<float>{9});
    EXPECT_TRUE(log.Contains("f.json: member 'n' has a text at 1, not a number"));
    EXPECT_EQ(engine::JsonReadList<std::string>(json{{"n", "a"}}, "n", {"d"}, source), std::vector<std::string>{"d"});
    EXPECT_TRUE(log.Contains("member 'n' is a text, not a list"));
}

struct DepthCase {
    const char* what;
    std::string text;
    bool within;
};

// Puts all openers before all closers, so Nested(2) is [[]] and the depth equals the argument.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(size_t(depth), open) + std::string(size_t(depth), close);
}

TEST(JsonDepthTest, CountsBracketsOutsideStringsOnly) {
    // Without the C++ escapes, the escaped quote row starts with ["\" and its string is still
    // open, so the 100 brackets after it do not count. The escaped backslash row starts with
    // ["\\", where the backslash escapes itself and the quote closes the string, so the brackets
    // count and reach 101 with the outer one.
    const DepthCase cases[] = {
        {"flat", R"({"a": 1})", true},
        {"exactly the limit", Nested(64), true},
        {"one past the limit", Nested(65), false},
        {"200000 deep", Nested(200000), false},
        {"objects count too", std::string(65, '{') + std::string(65, '}'), false},
        {"brackets inside a string", "[\"" + Nested(100) + "\"]", true},
        {"escaped quote keeps the string open", "[\"\\\"" + Nested(100) + "\"]", true},
        {"escaped backslash closes it", "[\"\\\\\"," + Nested(100) + "]", false},
        {"unbalanced closers", "]]]]" + Nested(3), true},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonDepthWithin(c.text), c.within) << c.what;
}

TEST(ParseJsonLimitedTest, RefusesWithAReasonAndNeverThrows) {
    // Nested(200000) is well-formed JSON and is refused for its depth alone; the reason keeps that
    // apart from text that does not parse.
    const struct {
        const char* what;
        std::string text;
        const char* reason;  // nullptr: parses
    } cases[] = {
        {"object", R"({"a": [1, 2]})", nullptr},
        {"empty", "", "not JSON"},
        {"truncated", R"({"a": [1, )", "not JSON"},
        {"invalid UTF-8", "[\"\xff\xfe\"]", "not JSON"},
        {"overlong UTF-8", "[\"\xc0\xaf\"]", "not JSON"},
        {"deeply nested", Nested(200000), "nested deeper than 64"},
        {"nested in a member", "{\"a\": " + Nested(65) + "}", "nested deeper than 64"},
        {"trailing garbage", "{} x", "not JSON"},
    };
    for (const auto& c : cases) {
        std::string why;
        auto j = engine::ParseJsonLimited(c.text, &why);
        EXPECT_EQ(j.has_value(), c.reason == nullptr) << c.what;
        if (c.reason) {
            EXPECT_EQ(why, c.reason) << c.what;
        }
    }
    // The parse also has to work for the JSON type that keeps members in text order, and with no
    // place given for the reason.
    EXPECT_TRUE(engine::ParseJsonLimited<nlohmann::ordered_json>(R"([{"b": 1, "a": 2}])"));
}

TEST(NumbersTest, SumsAndCastsHoldAtTheEnds) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max(), MIN = std::numeric_limits<int32_t>::min();
    // Signed overflow is undefined in C++, so a sum past an end must stop there. {MIN, MAX, -1}
    // reaches both ends yet needs no clamping: -2147483648 + 2147483647 is -1.
    const struct {
        int32_t a, b, sum;
    } sums[] = {{1, 2, 3}, {MAX, 1, MAX}, {MAX, MAX, MAX}, {MIN, -1, MIN}, {MIN, MAX, -1}, {-5, 3, -2}};
    for (auto s : sums) EXPECT_EQ(engine::SaturatingAdd(s.a, s.b), s.sum) << s.a << " + " << s.b;
    // A plain cast of NaN or of a double outside the int range is undefined; here NaN gives 0 and
    // the rest stop at the nearer end. Fractions are cut toward zero, so -2.9 gives -2 and not -3.
    const struct {
        double value;
        int32_t cast;
    } casts[] = {{1e300, MAX}, {-1e300, MIN}, {1e30, MAX}, {std::nan(""), 0}, {2.9, 2}, {-2.9, -2},
                 {2147483647.0, MAX}, {std::numeric_limits<double>::infinity(), MAX}};
    for (auto c : casts) EXPECT_EQ(engine::ClampToInt(c.value), c.cast) << c.value;
    EXPECT_EQ(engine::ClampToInt(3e9f), MAX);
}

}  // namespace
