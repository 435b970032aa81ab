/*
 * Tests saving records as JSON text under a name in the preference store and loading them back. A
 * save or load leaves its outcome in the last FileManagerEvent, and a load passes its record to a
 * callback, so the tests check the event, the log and the stored text together. The failures are
 * forced at different stages: while serialising, while parsing and while writing the store to
 * disk.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Preferences.h"
#include "foundation/io/FileManager.h"
#include "tests/support/EngineFixture.h"

using namespace Norv::IO;

namespace {
struct Record {
    int a;
    std::string b;
};
void to_json(nlohmann::json& j, const Record& r) { j = {{"a", r.a}, {"b", r.b}}; }
// at() throws when a key is missing, so incomplete JSON fails the load and does not leave a
// half-filled record.
void from_json(const nlohmann::json& j, Record& r) {
    j.at("a").get_to(r.a);
    j.at("b").get_to(r.b);
}
// Its to_json throws, which makes a save fail before there is any text to store.
struct Unwritable {};
void to_json(nlohmann::json&, const Unwritable&) { throw std::runtime_error("cannot write"); }
[[maybe_unused]] void from_json(const nlohmann::json&, Unwritable&) {}
}  // namespace

class FileManagerTest : public testsupport::EngineTest {};

TEST_F(FileManagerTest, SaveAndLoadRoundTrip) {
    FileManager::SaveFile(Record{3, "três"}, "rec");
    EXPECT_EQ(FileManagerEvent::Last()->fileManagerType, FileManagerProcessType::Completed);
    EXPECT_TRUE(log.Contains("Save Success!"));
    EXPECT_TRUE(FileManager::FileExists("rec"));
    Record got{};
    FileManager::LoadFile<Record>("rec", [&](Record r) { got = r; });
    EXPECT_EQ(got.a, 3);
    EXPECT_EQ(got.b, "três");
}

TEST_F(FileManagerTest, FailuresAreRecordedAndLoadFallsBackToDefault) {
    FileManager::SaveFile(Unwritable{}, "bad");
    EXPECT_EQ(FileManagerEvent::Last()->fileManagerType, FileManagerProcessType::Failed);
    EXPECT_TRUE(log.Contains("Fail to cannot write"));
    EXPECT_FALSE(FileManager::FileExists("bad"));

    // Written past FileManager, since SaveFile could not produce text that is cut off like this.
    engine::Preferences::SetString("broken", "{\"a\": ");
    // Starts at 7, so a 0 afterwards shows that the callback got a default record.
    Record got{7, "x"};
    bool called = false;
    FileManager::LoadFile<Record>("broken", [&](Record r) {
        got = r;
        called = true;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(got.a, 0);
    EXPECT_EQ(FileManagerEvent::Last()->fileManagerType, FileManagerProcessType::Failed);

    FileManager::LoadFile<Record>("never", [&](Record r) { got = r; });
    // A name that was never saved counts as Completed, unlike broken text.
    EXPECT_EQ(FileManagerEvent::Last()->fileManagerType, FileManagerProcessType::Completed);
    EXPECT_EQ(got.a, 0);
}

// A store whose file cannot be written (its folder is a regular file): the save is reported
// as failed and nothing is stored, so a later save of the store does not write it either.
TEST_F(FileManagerTest, SaveThatCannotBeWrittenStoresNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path dir = fs::path(testing::TempDir()) / ("filemanager-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "plain") << "x";
    // "plain" is a file, so no path below it can be created, whatever rights the user has.
    auto store = std::make_shared<engine::JsonFilePreferenceStore>(dir / "plain" / "prefs.json");
    engine::Preferences::SetStore(store);
    store->Set("rec", std::string("before"));

    FileManager::SaveFile(Record{1, "um"}, "rec");
    EXPECT_EQ(FileManagerEvent::Last()->fileManagerType, FileManagerProcessType::Failed);
    EXPECT_TRUE(log.Contains("Fail to save the preference store"));
    EXPECT_FALSE(log.Contains("Save Success!"));
    // The failed save must leave the earlier value readable, not the new record.
    EXPECT_EQ(engine::Preferences::GetString("rec"), "before");

    FileManager::SaveFile(Record{2, "dois"}, "new");
    EXPECT_FALSE(FileManager::FileExists("new"));
    EXPECT_FALSE(fs::exists(dir / "plain" / "prefs.json.tmp"));
    // Puts the fixture's store back before the folder of this one is deleted.
    engine::Preferences::SetStore(prefs);
    fs::remove_all(dir);
}

TEST(JsonUtilityTest, TextNestedTooDeepIsRefusedBeforeParsing) {
    Norv::IO::JsonUtility json;
    // The brackets balance, so only the depth of 200000 can make Parse throw.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_THROW(json.Parse(deep), std::runtime_error);
    EXPECT_EQ(json.Parse("[[1]]").dump(), "[[1]]");
}
