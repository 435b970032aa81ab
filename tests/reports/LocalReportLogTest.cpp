/*
 * Checks that the local report log stores one JSON object per line, in a separate file per
 * channel, and writes nothing until a folder is set. The folder is shared static state: the
 * fixture picks a path for the running test but leaves it to the test to pass that path to
 * SetDirectory, and TearDown resets it. The tests then read the files back from disk, so they
 * judge what was stored and not what Write was given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/reports/LocalReportLog.h"

namespace {

class LocalReportLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so tests of this fixture don't share files. The
        // folder is cleared but not created here, which the exists() check in the first test
        // relies on.
        dir = std::filesystem::temp_directory_path() /
              (std::string("reports-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        platform::LocalReportLog::SetDirectory({});
        std::filesystem::remove_all(dir);
    }
    std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        // A line that is not complete JSON makes parse throw and fails the test. A file that can't
        // be opened gives an empty vector.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(LocalReportLogTest, WithoutAFolderNothingIsWritten) {
    EXPECT_FALSE(platform::LocalReportLog::Crash().Write("nonfatal", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(LocalReportLogTest, ReportsAppendOneLineEachAndHideSecrets) {
    platform::LocalReportLog::SetDirectory(dir);
    auto& push = platform::LocalReportLog::Push();
    ASSERT_TRUE(push.Write("registered", "push registration", {{"DeviceToken", "abc123"}, {"platform", "linux"}}));
    // Three spellings of secret names are mixed with a plain field: the value is replaced while
    // the key stays, and "c1" passes through.
    ASSERT_TRUE(push.Write("opened", "notification opened", {{"SessionTicket", "s"}, {"api_key", "k"}, {"campaign", "c1"}}));
    platform::LocalReportLog::Analytics().Write("event", "match_end", {{"winner", "Azul"}});
    auto lines = Lines(dir / "push.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["fields"], (nlohmann::json{{"DeviceToken", "(hidden)"}, {"platform", "linux"}}));
    EXPECT_EQ(lines[1]["fields"], (nlohmann::json{{"SessionTicket", "(hidden)"}, {"api_key", "(hidden)"}, {"campaign", "c1"}}));
    EXPECT_EQ(Lines(dir / "analytics.log").at(0)["message"], "match_end");
    EXPECT_FALSE(std::filesystem::exists(dir / "crash.log"));
}

TEST(LocalReportLogNames, SecretsByName) {
    const std::pair<const char*, bool> cases[] = {
        {"Authorization", true}, {"refresh_token", true}, {"Password", true}, {"Ticket", true},
        {"PlayerId", false},     {"message", false},      {"amount", false},
    };
    for (const auto& [name, secret] : cases) EXPECT_EQ(platform::LocalReportLog::IsSecretName(name), secret) << name;
}

}  // namespace
