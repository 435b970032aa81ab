/*
 * Pins down the player record from its stored JSON text to its use in the running game: exact
 * writing, tolerant reading, saving through the NetworkController, money and name rules, avatar
 * conversion and the Controller component. The current record sits in DataController, and
 * PlayerBehaviour reads and changes it there. Tests seed it through InitializePlayerData or
 * DataController::Add and read it back with GetPlayerData. The fixture sets a fixed device
 * identifier first, because the default player name is derived from it.
 */
#include <gtest/gtest.h>

#include "backend/Controller.h"
#include "backend/DeviceIdentifier.h"
#include "backend/PlayerAvatarConverter.h"
#include "backend/NetworkController.h"
#include "backend/PlayerBehaviour.h"
#include "foundation/framework/DataController.h"
#include "foundation/framework/DataEvent.h"
#include "tests/backend/FakeNetworkController.h"
#include "tests/support/EngineFixture.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
// Written out in full instead of being built from the defaults, so a changed default id or member
// order makes the exact comparison fail.
const std::string DEFAULT_AVATAR_JSON =
    R"({"hair":"7afec6af-a4f1-4ed3-9348-762425ce6c9b","skinColor":"7e1135d8-fcd8-484e-9d45-ac0dc48efa7a",)"
    R"("silhouette":"0","shirt":"6a680af3-7766-4904-bb85-632d58ae9f61","necklace":"fe828814-68e0-4cd6-bb71-24d2278684e7",)"
    R"("glasses":"a4707a56-56fe-4b65-9069-d3d4746f0c4e","hat":"c1de20dd-23f6-4d45-a9b1-7b82f70c020a"})";

class PlayerRecordTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeviceIdentifier::Set("a1b2c3d4e5f6");
    }
};
}  // namespace

// Compares the whole text, so member order and spacing count. Parts that are not set are written
// as null, not left out.
TEST_F(PlayerRecordTest, StoredFormIsWrittenExactly) {
    PlayerStruct empty;
    EXPECT_EQ(empty.ToJson(), R"({"IsDeleted":false,"PlayerAvatar":null,"PlayerMoney":0,"PlayerPersonal":null})");

    PlayerStruct full;
    full.IsDeleted = true;
    full.PlayerAvatar = PlayerAvatar{};
    full.PlayerMoney = -20;
    full.PlayerPersonal = PlayerPersonal{};
    full.PlayerPersonal->Name = "João \"Jota\" Souza";
    // An empty phone must stay "" while the birth date, never set, is written as null. The two are
    // different states.
    full.PlayerPersonal->Tel = "";
    EXPECT_EQ(full.ToJson(), R"({"IsDeleted":true,"PlayerAvatar":)" + DEFAULT_AVATAR_JSON +
                                 R"(,"PlayerMoney":-20,"PlayerPersonal":{"Name":"João \"Jota\" Souza","DateBirth":null,"Tel":""}})");
}

TEST_F(PlayerRecordTest, ReadingIsTolerant) {
    struct Case {
        const char* text;
        bool deleted;
        int money;
        const char* hat;  // nullptr: no avatar
        bool personal;
    };
    // Values are not converted between types: money given as the text "12" stays 0, and a Name of
    // 5 still yields a personal part. A number too large for the field is clamped, so 3000000000
    // becomes 2147483647.
    const Case cases[] = {
        // any order, extra members ignored
        {R"({"PlayerMoney":35,"Extra":[1,2],"IsDeleted":true,"PlayerAvatar":{"hat":"h","x":1}})", true, 35, "h", false},
        // missing members keep their defaults; missing avatar ids take the default ids
        {R"({"PlayerAvatar":{}})", false, 0, PlayerAvatar::DEFAULT_HAT, false},
        {R"({})", false, 0, nullptr, false},
        // null and mistyped members keep their defaults
        {R"({"IsDeleted":"yes","PlayerMoney":"12","PlayerAvatar":null,"PlayerPersonal":{"Name":5}})", false, 0, nullptr, true},
        {R"({"PlayerMoney":3000000000,"PlayerAvatar":{"hat":null}})", false, 2147483647, PlayerAvatar::DEFAULT_HAT, false},
    };
    for (const auto& c : cases) {
        auto r = PlayerStruct::FromJson(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->IsDeleted, c.deleted) << c.text;
        EXPECT_EQ(r->PlayerMoney, c.money) << c.text;
        EXPECT_EQ(r->PlayerAvatar.has_value(), c.hat != nullptr) << c.text;
        if (c.hat) {
            EXPECT_EQ(r->PlayerAvatar->hat, c.hat);
            // No case supplies hair, so any avatar that is present must have filled it with the
            // default.
            EXPECT_EQ(r->PlayerAvatar->hair, PlayerAvatar::DEFAULT_HAIR);
        }
        EXPECT_EQ(r->PlayerPersonal.has_value(), c.personal) << c.text;
    }
    // Empty, broken or cut-off text, and valid JSON that is not an object, give no record at all,
    // whereas {} gives a record of defaults.
    for (const char* bad : {"", "not json", "[1,2]", "42", R"({"IsDeleted":)"}) EXPECT_FALSE(PlayerStruct::FromJson(bad)) << bad;
}

TEST_F(PlayerRecordTest, WriteThenReadGivesTheSameRecord) {
    PlayerStruct r;
    r.PlayerAvatar = PlayerAvatar{};
    r.PlayerAvatar->silhouette = "1";
    r.PlayerMoney = 120;
    // The phone is left without a value to show that it survives being written as null and read
    // back.
    r.PlayerPersonal = PlayerPersonal{"Ana", "01/02/2000", std::nullopt};
    EXPECT_EQ(PlayerStruct::FromJson(r.ToJson()), r);
}

TEST_F(PlayerRecordTest, HeldRecordDefaultsAndInitialization) {
    PlayerStruct none = PlayerBehaviour::GetPlayerData();
    EXPECT_FALSE(none.IsDeleted);
    EXPECT_EQ(none.PlayerMoney, 0);
    EXPECT_FALSE(none.PlayerPersonal);
    // The copy handed out is given a default avatar even though none is held.
    ASSERT_TRUE(none.PlayerAvatar);
    EXPECT_EQ(*none.PlayerAvatar, PlayerAvatar{});
    EXPECT_FALSE(Keldrun::DataController::Get<PlayerStruct>().PlayerAvatar);  // the store is not changed

    PlayerBehaviour::InitializePlayerData(R"({"PlayerMoney":10})");
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, 10);
    PlayerBehaviour::InitializePlayerData("");
    PlayerBehaviour::InitializePlayerData("{broken");
    // Empty and unreadable texts must leave the held record alone, so the 10 from the first call
    // is still there.
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, 10);
    EXPECT_TRUE(log.Contains("PlayerData could not be read"));
    EXPECT_EQ(PlayerBehaviour::GetPlayerEquips(), PlayerAvatar{});
}

TEST_F(PlayerRecordTest, SaveHoldsTheRecordAndUploadsItUnderPlayerData) {
    auto fake = std::make_unique<testsupport::FakeNetworkController>();
    // Kept before ownership moves into the NetworkController, to read the uploads and switch on
    // failure later.
    auto* facade = fake.get();
    Norv::Backend::NetworkController::SetInstance(std::make_shared<Norv::Backend::NetworkController>(std::move(fake)));
    PlayerBehaviour::MarkPlayerDataRead();  // after the login's read of the stored record
    PlayerStruct r;
    r.PlayerMoney = 7;
    bool ok = false;
    PlayerBehaviour::SavePlayerData(r, [&](const Norv::Backend::GetDataResponse& resp) { ok = !resp.HasError(); });
    // Holds without stepping, because the fake answers inside the call.
    EXPECT_TRUE(ok);
    ASSERT_EQ(facade->uploads.size(), 1u);
    EXPECT_EQ(facade->uploads[0].at("PlayerData"), r.ToJson());
    EXPECT_EQ(facade->uploads[0].size(), 1u);
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, 7);

    facade->fail = true;
    r.PlayerMoney = 9;
    bool failed = false;
    PlayerBehaviour::SavePlayerData(r, [&](const Norv::Backend::GetDataResponse& resp) { failed = resp.HasError(); });
    EXPECT_TRUE(failed);
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, 9);  // the local copy keeps the new values
    PlayerBehaviour::SavePlayerData(r, nullptr);                  // no callback is fine
}

// This test neither marks the record as read nor installs a fake. The error still has to reach the
// callback, possibly after the call returns, hence the stepping.
TEST_F(PlayerRecordTest, SaveBeforeLoginReportsAnError) {
    bool failed = false;
    PlayerBehaviour::SavePlayerData(PlayerStruct{}, [&](const Norv::Backend::GetDataResponse& resp) { failed = resp.HasError(); });
    EXPECT_TRUE(StepUntil([&] { return failed; }));
}

TEST_F(PlayerRecordTest, MoneyChangesRaiseTheUpdateAndHaveNoLowerBound) {
    int updates = 0;
    Keldrun::DataEvent::Register<UpdateMoneyStruct>([&](const UpdateMoneyStruct&) { ++updates; });
    PlayerBehaviour::GainMoney(30);
    PlayerBehaviour::SpentMoney(50);
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, -20);
    // One update for the gain and one for the spending: the listener is told about both
    // directions.
    EXPECT_EQ(updates, 2);
    // From -20 this reaches 2147483627, still in range. The next 100 would pass the limit by 80,
    // so the sum stops at INT32_MAX.
    PlayerBehaviour::GainMoney(INT32_MAX);
    PlayerBehaviour::GainMoney(100);
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, INT32_MAX);  // saturates, never wraps
}

TEST_F(PlayerRecordTest, PersonalInfoFilledNeedsAllThree) {
    EXPECT_FALSE(PlayerBehaviour::PersonalInfoFilled());
    PlayerStruct r;
    // An empty phone counts as not filled, although the member has a value.
    r.PlayerPersonal = PlayerPersonal{"Ana", "01/02/2000", ""};
    Keldrun::DataController::Add(r);
    EXPECT_FALSE(PlayerBehaviour::PersonalInfoFilled());
    r.PlayerPersonal->Tel = "11 99999-0000";
    // The edited record is added again because PersonalInfoFilled looks at the held record, not at
    // r.
    Keldrun::DataController::Add(r);
    EXPECT_TRUE(PlayerBehaviour::PersonalInfoFilled());
}

// The order of choice is the name set on the player, then the DisplayName preference, then one
// built from the device identifier. The last uses the first six characters in upper case:
// a1b2c3d4e5f6 gives A1B2C3.
TEST_F(PlayerRecordTest, NameFallsBackToThePreferenceOrTheDeviceIdentifier) {
    PlayerInfo p;
    EXPECT_EQ(p.Name(), "Jogador #A1B2C3");
    EXPECT_EQ(p.RawName(), "");  // not stored
    // Setting an empty name stores the fallback text, so RawName is no longer empty afterwards.
    p.SetName("");
    EXPECT_EQ(p.RawName(), "Jogador #A1B2C3");
    // An identifier shorter than six characters is used whole.
    DeviceIdentifier::Set("ab1");
    EXPECT_EQ(PlayerInfo::ReturnNameOldOurDevice(), "Jogador #AB1");
    engine::Preferences::SetString("DisplayName", "Zé");
    EXPECT_EQ(PlayerInfo().Name(), "Zé");
    p.SetName("Bia");
    EXPECT_EQ(p.Name(), "Bia");
}

// The ratio is the share of plays not lost: 4 plays with 1 loss give 0.75. Without plays it is 0,
// so nothing is divided by zero.
TEST_F(PlayerRecordTest, WinRatio) {
    PlayerInfo p;
    EXPECT_EQ(p.GetWD(), 0.f);
    p.Plays = 3;
    p.Loses = 3;
    EXPECT_EQ(p.GetWD(), 0.f);
    p.Plays = 4;
    p.Loses = 1;
    EXPECT_FLOAT_EQ(p.GetWD(), 0.75f);
}

TEST_F(PlayerRecordTest, AvatarConversionRoundTrip) {
    // Each member gets its own value, so two members swapped in either conversion would show.
    PlayerAvatar a;
    a.hair = "1";
    a.skinColor = "2";
    a.silhouette = "3";
    a.shirt = "4";
    a.necklace = "5";
    a.glasses = "6";
    a.hat = "7";
    auto wire = PlayerAvatarConverter::FromClient(a);
    EXPECT_EQ(wire, (GameServer::Shared::WebPlayerAvatar{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(PlayerAvatarConverter::FromServer(wire), a);
    EXPECT_EQ(a.GetPlayerEquips(), PlayerAvatar{});
}

TEST_F(PlayerRecordTest, ControllerNewestWinsAndKeepsTheCurrentPlayer) {
    engine::Preferences::SetString("DisplayName", "Léo");
    auto* first = engine::GameObject::Create("A")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), first);
    EXPECT_EQ(first->currentPlayer->RawName(), "Léo");
    // Adding a second component replaces the first as the instance and ends its life.
    auto* second = engine::GameObject::Create("B")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), second);
    EXPECT_FALSE(first->IsAlive());

    second->AddPlays();
    second->AddLoses();
    EXPECT_TRUE(log.Contains("Plays: 1!"));
    EXPECT_TRUE(log.Contains("Loses: 1!"));
    second->GrantCoin(40);
    second->SaveScore(10);
    // Scores add up and do not replace each other: 10 and then 5 give 15.
    second->SaveScore(5);
    EXPECT_EQ(second->currentPlayer->GoldCoin, 40);
    EXPECT_EQ(second->currentPlayer->Score, 15);
    // Noted just before the rename, so earlier saves do not count. SetDisplayName must write the
    // preference and save exactly once.
    const int saves = prefs->SaveCount();
    second->SetDisplayName("Nina");
    EXPECT_EQ(second->currentPlayer->Name(), "Nina");
    EXPECT_EQ(engine::Preferences::GetString("DisplayName"), "Nina");
    EXPECT_EQ(prefs->SaveCount(), saves + 1);
    second->SetVictory(true);
    EXPECT_TRUE(second->GetVictory());
}

// A leading space is accepted, but the whole text must be an integer: "1e3" gives no value and is
// not read as 1. Empty text and a missing key also give no value, not 0.
TEST_F(PlayerRecordTest, IntegerSettings) {
    Controller::Settings = {{"a", "12"}, {"b", " 3"}, {"c", "x"}, {"d", "1e3"}, {"e", ""}};
    EXPECT_EQ(Controller::GetIntSetting("a"), 12);
    EXPECT_EQ(Controller::GetIntSetting("b"), 3);
    EXPECT_FALSE(Controller::GetIntSetting("c"));
    EXPECT_FALSE(Controller::GetIntSetting("d"));
    EXPECT_FALSE(Controller::GetIntSetting("e"));
    EXPECT_FALSE(Controller::GetIntSetting("missing"));
}
