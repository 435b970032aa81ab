// The authored toasts and how broken entries are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/notifications/NotificationScriptable.h"
#include "foundation/notifications/NotificationTypes.h"

namespace {

// Checks the toast table from both sides: the authored asset has to load complete, and a broken
// file may cost only its broken entries. Kinds convert between number, name and enum value, and a
// failed lookup gives an empty result. The loader reads below the Resources root, so the broken
// cases write their own file to a temporary directory and move the root there. A log capture shows
// what the loader reported.
TEST(NotificationTypesTest, NamesAndValuesRoundTrip) {
    for (int v = 0; v < NOTIFICATION_TYPE_COUNT; ++v) {
        auto type = NotificationTypeFromValue(v);
        ASSERT_TRUE(type);
        auto back = NotificationTypeFromName(NotificationTypeName(*type));
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(*back, *type);
    }
    EXPECT_EQ(NotificationTypeName(NotificationTypes::InfoTelUpdateFailed), "InfoTelUpdateFailed");
    EXPECT_EQ(int(NotificationTypes::InviteMatch), 28);
    EXPECT_FALSE(NotificationTypeFromValue(42));
    EXPECT_FALSE(NotificationTypeFromValue(-1));
    EXPECT_FALSE(NotificationTypeFromName("LogoutSuccess"));  // the kind is spelt LogoutSucess
}

TEST(NotificationAssetTest, EveryKindHasAnAuthoredToast) {
    engine::LogCapture log;
    NotificationDictionary d = LoadNotificationDictionary();
    EXPECT_FALSE(log.HasErrors());
    // Compared with the number of kinds, so a kind added without a toast fails here.
    ASSERT_EQ(d.size(), size_t(NOTIFICATION_TYPE_COUNT));
    for (auto& [type, toast] : d) {
        EXPECT_FALSE(toast.notificationText.empty()) << NotificationTypeName(type);
        EXPECT_GT(toast.duration, 0.f) << NotificationTypeName(type);
        EXPECT_EQ(toast.notificationColor.a, 255) << NotificationTypeName(type);
        // The table carries no tap actions; they are attached to a single showing when it is
        // requested.
        EXPECT_FALSE(toast.onClick);
    }
    // {1} is the slot that receives the player's name; without it the name would have nowhere to
    // go.
    EXPECT_NE(d.at(NotificationTypes::InviteMatch).notificationText.find("{1}"), std::string::npos);
    EXPECT_EQ(d.at(NotificationTypes::NoInternetConnection).notificationColor, (Color32{207, 0, 65, 255}));
}

class BrokenAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root has to be read before SetRoot replaces it, or TearDown could not restore
        // it.
        saved = engine::Resources::Root();
        dir = std::filesystem::temp_directory_path() / ("toast_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(dir);
    }
    void TearDown() override {
        // The root moves back first, so it does not point at a directory that is being deleted.
        engine::Resources::SetRoot(saved);
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the loader reads it.
    void Write(const std::string& text) { std::ofstream(dir / "toasts.json") << text; }
    std::filesystem::path saved, dir;
};

// Of ten items two survive, the first NoMoney and JoinGuest. The others hold an unknown name, a
// number belonging to another kind, a channel of 300, three channels, a negative duration, no
// text, a repeated kind and a bare 7.
TEST_F(BrokenAssetTest, BrokenEntriesAreLeftOutAndLogged) {
    Write(R"([
      {"type": "NoMoney", "value": 18, "notificationText": "Sem moedas", "notificationColor": [1, 2, 3, 4], "duration": 2.5},
      {"type": "Nonsense", "value": 3, "notificationText": "x"},
      {"type": "BoughtItem", "value": 18, "notificationText": "x"},
      {"type": "FriendAdded", "value": 20, "notificationText": "x", "notificationColor": [1, 2, 300, 4]},
      {"type": "FriendRemoved", "value": 22, "notificationText": "x", "notificationColor": [1, 2, 3]},
      {"type": "QuitGame", "value": 10, "notificationText": "x", "duration": -1},
      {"type": "PlayerQuit", "value": 9},
      {"type": "NoMoney", "value": 18, "notificationText": "again"},
      {"type": "JoinGuest", "notificationText": "Convidado"},
      7
    ])");
    engine::LogCapture log;
    NotificationDictionary d = LoadNotificationDictionary("toasts.json");
    ASSERT_EQ(d.size(), 2u);
    const auto& money = d.at(NotificationTypes::NoMoney);
    // The first entry of a kind wins; the later "again" is one of those left out.
    EXPECT_EQ(money.notificationText, "Sem moedas");
    EXPECT_EQ(money.notificationColor, (Color32{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(money.duration, 2.5f);
    // JoinGuest has no value field and still loads, so the number is optional but has to match
    // when it is given.
    const auto& guest = d.at(NotificationTypes::JoinGuest);  // defaults fill the rest
    EXPECT_EQ(guest.notificationColor, (Color32{207, 0, 65, 255}));
    EXPECT_FLOAT_EQ(guest.duration, 1.5f);
    // One message for each dropped item: 10 - 2 = 8.
    EXPECT_EQ(log.Count("left out"), 8);
}

TEST_F(BrokenAssetTest, UnreadableFileGivesAnEmptyTable) {
    Write("{ not json");
    engine::LogCapture log;
    EXPECT_TRUE(LoadNotificationDictionary("toasts.json").empty());
    EXPECT_TRUE(LoadNotificationDictionary("missing.json").empty());
    // Malformed JSON and a missing file end alike: an empty table and one message each.
    EXPECT_EQ(log.Count("Could not read the toasts"), 2);
}

}  // namespace
