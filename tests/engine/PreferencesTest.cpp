/*
 * Tests the JSON preference store and the typed reads of Preferences above it: round trips, saves
 * that cannot succeed, damaged files and lossy conversions. A store reads its file when
 * constructed, keeps the values in memory, and writes them on Save through a ".tmp" file beside
 * the target, so the tests build a second store to see what really reached the disk. Damaged
 * contents are first copied to "prefs.json.corrupt-N". The store behind Preferences is global, so
 * each test that sets one must set it back to null.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;
using Value = IPreferenceStore::Value;

namespace {
// Binary mode keeps line endings as they are, which the byte-for-byte comparisons need. A file
// that cannot be opened reads as an empty string.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// store opens it. Old contents are replaced.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
// Nested(3) is "[[[]]]". At a depth of 200000, a reader that calls itself once per level can run
// out of stack.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
}  // namespace

class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterized tests have slashes in both names, as in
        // "Where/PreferencesSaveFailureTest", which would turn into nested directories; they
        // become underscores. The process id keeps parallel runs out of each other's files.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" + name);
        // An earlier run that crashed may have left a directory under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // Drops any store that points into the directory before the directory is deleted.
        Preferences::SetStore(nullptr);
        Log::SetConsoleEnabled(true);
        fs::remove_all(dir);
    }
    fs::path Copy(int n) const { return dir / ("prefs.json.corrupt-" + std::to_string(n)); }
    fs::path dir, file;
};

TEST_F(PreferencesFileTest, RoundTripKeepsTypes) {
    {
        JsonFilePreferenceStore s(file);
        s.Set("i", 3);
        s.Set("f", 0.1f);
        s.Set("whole", 2.0f);
        s.Set("s", std::string("olá"));
        ASSERT_TRUE(s.Save());
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    // A float is written with the digits that read back as that float, not its double expansion.
    EXPECT_EQ(json::parse(Bytes(file))["f"].dump(), "0.1");
    // A new store on the same path, after the first one has gone out of scope, so the values below
    // come from the file and not from memory.
    Preferences::SetStore(std::make_shared<JsonFilePreferenceStore>(file));
    EXPECT_EQ(Preferences::GetInt("i"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("f"), 0.1f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("s"), "olá");
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    Preferences::DeleteKey("i");
    EXPECT_FALSE(Preferences::HasKey("i"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("s"));
}

TEST_F(PreferencesFileTest, BrokenUtf8IsReplacedOnSave) {
    {
        JsonFilePreferenceStore s(file);
        // 0xFF and 0xFE never occur in UTF-8, and 0xC3 opens a two-byte character whose second
        // byte is missing. JSON text must be valid UTF-8, so these bytes cannot be written as they
        // are.
        s.Set("name", std::string("Jo\xff\xfe\xc3"));
        s.Set(std::string("k\xc0y"), 1);
        EXPECT_TRUE(s.Save());
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    JsonFilePreferenceStore back(file);
    EXPECT_FALSE(back.Damaged());
    ASSERT_NE(back.Find("name"), nullptr);
    const std::string name = std::get<std::string>(*back.Find("name"));
    EXPECT_EQ(name.substr(0, 2), "Jo");
    // EF BF BD is the replacement character U+FFFD. At least one must be there; how many stand for
    // the three bad bytes is left open.
    EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(name.find('\xff'), std::string::npos);
    // Keys are repaired like values, so an entry with a broken key is found under its repaired
    // name after a reload.
    EXPECT_TRUE(back.HasKey("k\xEF\xBF\xBDy"));
}

TEST_F(PreferencesFileTest, NonFiniteFloatIsRefused) {
    LogCapture log;
    JsonFilePreferenceStore s(file);
    s.Set("v", 0.5f);
    // JSON has no way to write infinity or NaN. Both calls are refused, and the 0.5 set before
    // them stays.
    s.Set("v", std::numeric_limits<float>::infinity());
    s.Set("v", std::nanf(""));
    EXPECT_EQ(std::get<float>(*s.Find("v")), 0.5f);
    EXPECT_TRUE(log.Contains("not finite"));
}

// Where the file cannot be written: Save reports it, logs, throws nothing, leaves no
// temporary file, and the values stay in memory for a later try.
struct SaveFailure {
    const char* name;
    // Runs before the store is built and may change file to point elsewhere, so later code has to
    // work from file and not from dir.
    void (*arrange)(const fs::path& dir, fs::path& file);
    // Test names cannot contain spaces, so the instances are called case0, case1 and so on; this
    // puts the readable name into the test output.
    friend void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }
};

class PreferencesSaveFailureTest : public PreferencesFileTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(PreferencesSaveFailureTest, ReportsAndLeavesNoTemporaryFile) {
    GetParam().arrange(dir, file);
    LogCapture log;
    JsonFilePreferenceStore s(file);
    s.Set("k", std::string("v"));
    // Starts as true, so the check below passes only if Save itself returned false.
    bool saved = true;
    EXPECT_NO_THROW(saved = s.Save());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("could not be"));
    // Built from file, since arrange may have moved it.
    auto tmp = file;
    tmp += ".tmp";
    EXPECT_FALSE(fs::exists(tmp));
    EXPECT_EQ(std::get<std::string>(*s.Find("k")), "v");
}

INSTANTIATE_TEST_SUITE_P(
    Where, PreferencesSaveFailureTest,
    ::testing::Values(SaveFailure{"parent is a regular file",
                                  [](const fs::path& d, fs::path& f) {
                                      Write(d / "plain", "x");
                                      // Its parent is a regular file, so neither the target nor a
                                      // temporary file beside it can be created.
                                      f = d / "plain" / "prefs.json";
                                  }},
                      SaveFailure{"file is a directory",
                                  [](const fs::path& d, fs::path& f) {
                                      f = d / "prefs.json";
                                      // A directory with something in it cannot be replaced by a
                                      // file. The temporary file can still be created next to it,
                                      // so here Save has something to clean up.
                                      fs::create_directories(f / "inside");
                                  }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Damaged and unexpected contents. Each: a log line, what still reads, defaults for the
// rest, the file left as it is until a value changes, and every member that was read
// written back unchanged once it does.
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* logs;                  // a fragment of the log line ("" when nothing is wrong)
    bool damaged;                      // the file as a whole did not read
    // Equality on Value compares the held type as well as the number: "count": 3 must read as an
    // int and 0.25 as a float.
    std::map<std::string, Value> reads;
    std::vector<std::string> missing;  // keys that read as missing
    // A key can be listed here and in missing at once: 4294967296 does not fit an int, so Find
    // returns null, yet the number must be back in the file after a save. Rows with a damaged file
    // leave this empty, since what was dropped lives on only in the copy.
    std::map<std::string, std::string> keeps;  // members written back as they were (JSON)
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class PreferencesDamageTest : public PreferencesFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferencesDamageTest, SalvagesWhatReadsAndLosesNothing) {
    const DamageCase& c = GetParam();
    Write(file, c.bytes);
    // Must exist before the store, because the constructor reads the file and logs what it finds.
    LogCapture log;
    auto store = std::make_shared<JsonFilePreferenceStore>(file);
    // An empty fragment is a stricter check: nothing at all may be logged.
    if (*c.logs) {
        EXPECT_TRUE(log.Contains(c.logs)) << "log lacks: " << c.logs;
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(store->Damaged(), c.damaged);
    for (const auto& [key, want] : c.reads) {
        const Value* got = store->Find(key);
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(*got, want) << key;
    }
    for (const auto& key : c.missing) EXPECT_EQ(store->Find(key), nullptr) << key;

    // A damaged file is copied aside byte for byte (an empty one has nothing to keep).
    EXPECT_EQ(fs::exists(Copy(1)), c.damaged && !c.bytes.empty());
    if (fs::exists(Copy(1))) {
        EXPECT_EQ(Bytes(Copy(1)), c.bytes);
    }

    // Nothing changed: the damaged file is not written over; the sound manager's start-up
    // re-store of an unchanged volume is no change either.
    for (const auto& [key, want] : c.reads) store->Set(key, want);
    // Save succeeds without writing, because setting equal values does not count as a change.
    EXPECT_TRUE(store->Save());
    if (c.damaged) {
        EXPECT_EQ(Bytes(file), c.bytes);
    }

    // The first real change. This Save replaces the file and ends the damaged state, which is
    // acceptable because the old bytes already have their copy.
    store->Set("added", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->Damaged());
    json written = json::parse(Bytes(file));
    EXPECT_EQ(written["added"], 1);
    // Both sides are parsed, so spacing and member order do not matter, only the value.
    for (const auto& [key, text] : c.keeps) EXPECT_EQ(written[key], json::parse(text)) << key;
    // Reads the rewritten file from disk, so a salvaged value has to survive a second load with
    // its type intact.
    JsonFilePreferenceStore reread(file);
    for (const auto& [key, want] : c.reads) {
        ASSERT_NE(reread.Find(key), nullptr) << key;
        EXPECT_EQ(*reread.Find(key), want) << key;
    }
}

// Each row gives name, bytes, log fragment, damaged flag, reads, missing and keeps. A value of an
// unsupported kind or out of range, such as true or 1e39, loses only that key and the file still
// counts as whole; a syntax error marks the file as damaged, but the readable members around it
// are salvaged. Instances are numbered by position, so a row inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesDamageTest,
    ::testing::Values(
        DamageCase{"sound", R"({"META_MUSICCONFIG": 0.25, "count": 3, "name": "Ana"})", "", false,
                   {{"META_MUSICCONFIG", 0.25f}, {"count", 3}, {"name", std::string("Ana")}}, {}, {{"META_MUSICCONFIG", "0.25"}}},
        DamageCase{"number written as text", R"({"META_MUSICCONFIG": "0.25"})", "", false,
                   {{"META_MUSICCONFIG", std::string("0.25")}}, {}, {{"META_MUSICCONFIG", "\"0.25\""}}},
        DamageCase{"boolean", R"({"vibration": true, "i": 1})", "holds a boolean", false, {{"i", 1}},
                   {"vibration"}, {{"vibration", "true"}}},
        DamageCase{"list and object", R"({"a": [1, {"b": null}], "o": {"x": 1}})", "holds a list", false, {},
                   {"a", "o"}, {{"a", R"([1, {"b": null}])"}, {"o", R"({"x": 1})"}}},
        DamageCase{"missing", "{}", "", false, {}, {"META_MUSICCONFIG"}, {}},
        DamageCase{"null", R"({"a": null, "b": 2})", "holds null", false, {{"b", 2}}, {"a"}, {{"a", "null"}}},
        DamageCase{"float beyond float range", R"({"f": 1e39, "g": 0.5})", "out of range", false, {{"g", 0.5f}},
                   {"f"}, {{"f", "1e39"}}},
        DamageCase{"integer beyond int range", R"({"i": 4294967296, "j": -2147483649})", "out of range", false, {},
                   {"i", "j"}, {{"i", "4294967296"}, {"j", "-2147483649"}}},
        DamageCase{"not finite", R"({"a": 1, "b": NaN, "c": "x", "d": Infinity})", "dropped an unreadable entry", true,
                   {{"a", 1}, {"c", std::string("x")}}, {"b", "d"}, {}},
        DamageCase{"empty", "", "could not be read whole", true, {}, {"a"}, {}},
        DamageCase{"truncated", R"({"a": 1, "b": "xy)", "dropped an unreadable entry", true, {{"a", 1}}, {"b"}, {}},
        DamageCase{"one bad byte", R"({"a": 1, "b": 2x, "c": 3})", "dropped an unreadable entry", true,
                   {{"a", 1}, {"c", 3}}, {"b"}, {}},
        DamageCase{"invalid UTF-8", "{\"s\": \"ab\xff\", \"i\": 2}", "could not be read whole", true,
                   {{"s", std::string("ab\xEF\xBF\xBD")}, {"i", 2}}, {}, {}},
        DamageCase{"deeply nested member", "{\"i\": 3, \"deep\": " + Nested(200000) + ", \"j\": 4}",
                   "dropped an unreadable entry", true, {{"i", 3}, {"j", 4}}, {"deep"}, {}},
        DamageCase{"deeply nested file", Nested(200000), "could not be read whole", true, {}, {}, {}},
        DamageCase{"not an object", "[1, 2]", "could not be read whole", true, {}, {}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PreferencesFileTest, EachDamagedFileKeepsItsOwnCopyUpToTheLastFive) {
    // Seven different damages give copies 1 to 7. With five kept, 1 and 2 are deleted, and the
    // rest keep their numbers instead of moving down.
    for (int i = 1; i <= 7; ++i) {
        Write(file, "{broken " + std::to_string(i));
        JsonFilePreferenceStore s(file);
        // The same damage read again makes no new copy.
        JsonFilePreferenceStore again(file);
    }
    for (int n = 1; n <= 2; ++n) EXPECT_FALSE(fs::exists(Copy(n))) << n;
    for (int n = 3; n <= 7; ++n) EXPECT_EQ(Bytes(Copy(n)), "{broken " + std::to_string(n)) << n;
    // An eighth copy would mean that a second read of the same damage had been copied as well.
    EXPECT_FALSE(fs::exists(Copy(8)));
}

// Typed reads take what converts without loss, and the default otherwise.
struct ReadCase {
    const char* name;
    Value stored;
    // No row stores -1, so -1 here means that the read was refused and the default came back. 3.0
    // gives 3, but 3.5 and 1e10 are refused, as an int cannot hold them exactly.
    int asInt;      // with default -1
    // Text converts only when all of it is a finite number in float range: "0.25" does, while
    // "1x", "nan" and "1e39" give the default.
    float asFloat;  // with default -1
};

TEST(PreferencesReadTest, ConvertsOnlyWithoutLoss) {
    const ReadCase cases[] = {
        {"int", 7, 7, 7.f},
        {"integral float", 3.f, 3, 3.f},
        {"fractional float", 3.5f, -1, 3.5f},
        {"float beyond int", 1e10f, -1, 1e10f},
        {"number text", std::string("0.25"), -1, 0.25f},
        {"integer text", std::string("12"), 12, 12.f},
        {"text", std::string("abc"), -1, -1.f},
        {"empty text", std::string(""), -1, -1.f},
        {"text beyond float", std::string("1e39"), -1, -1.f},
        {"text not a number", std::string("nan"), -1, -1.f},
        {"text with trailing bytes", std::string("1x"), -1, -1.f},
    };
    auto store = std::make_shared<MemoryPreferenceStore>();
    Preferences::SetStore(store);
    for (const auto& c : cases) {
        store->Set("k", c.stored);
        EXPECT_EQ(Preferences::GetInt("k", -1), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(Preferences::GetFloat("k", -1), c.asFloat) << c.name;
    }
    // The other direction does not convert: a stored number read as a string gives the default,
    // not "5".
    store->Set("k", 5);
    EXPECT_EQ(Preferences::GetString("k", "def"), "def");
    // This test has no fixture to do it, and the store would otherwise stay in place for the tests
    // that follow.
    Preferences::SetStore(nullptr);
}
