#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(PreferencesFileTest, RoundTripKeepsTypes) {
    {
        JsonFilePreferenceStore s(file);
        s.Set("i", 3);
        s.Set("f", 0.5f);
        s.Set("whole", 2.0f);
        s.Set("s", std::string("olá"));
        ASSERT_TRUE(s.Save());
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    JsonFilePreferenceStore s(file);
    Preferences::SetStore(std::make_shared<JsonFilePreferenceStore>(file));
    EXPECT_EQ(Preferences::GetInt("i"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("f"), 0.5f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("s"), "olá");
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    Preferences::DeleteKey("i");
    EXPECT_FALSE(Preferences::HasKey("i"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("s"));
    Preferences::SetStore(nullptr);
}

TEST_F(PreferencesFileTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    fs::create_directories(dir);
    std::ofstream(file) << "{not json";
    LogCapture log;
    JsonFilePreferenceStore s(file);
    EXPECT_FALSE(s.HasKey("anything"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    EXPECT_TRUE(log.Contains("could not be read"));
    s.Set("k", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(JsonFilePreferenceStore(file).Find("k")->index(), 0u);
}
