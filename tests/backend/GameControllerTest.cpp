/*
 * Checks how GameController loads, caches and files catalog items, and how it mirrors granted
 * coins. The fixture puts a FakeNetworkController behind the NetworkController and keeps a raw
 * pointer to it, so a test can change the catalog, the owned ids or the fail flag between two
 * calls. The fake answers within the call, so a load has finished, refresh included, when it
 * returns. Many expectations therefore count the callbacks: one for a cached answer, a second when
 * the refresh differs.
 */
#include <gtest/gtest.h>

#include "backend/BackendInfos.h"
#include "backend/GameController.h"
#include "backend/PlayerBehaviour.h"
#include "backend/Tools.h"
#include "tests/backend/FakeNetworkController.h"
#include "tests/support/EngineFixture.h"

using namespace Norv::Backend;

namespace {

// The default tag files the item under Hats. The image URL is built from item.Id because id has
// already been moved from.
CatalogItemRecord Item(std::string id, std::vector<std::string> tags = {"Hats"}) {
    CatalogItemRecord item;
    item.Id = std::move(id);
    item.Tags = std::move(tags);
    item.Images.push_back({"local://backend/images/" + item.Id + ".png", "ThumbnailDefault"});
    return item;
}

class GameControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto f = std::make_unique<testsupport::FakeNetworkController>();
        // Taken before ownership moves into the NetworkController; the pointer is valid only while
        // that instance lives.
        fake = f.get();
        NetworkController::SetInstance(std::make_shared<NetworkController>(std::move(f)));
        games = GameController::Instance();
    }
    // Sums over all types, so a test can compare one number wherever the items were filed.
    size_t Count(const GameController::ItemsByType& items) {
        size_t n = 0;
        for (const auto& [type, list] : items) n += list.size();
        return n;
    }
    testsupport::FakeNetworkController* fake = nullptr;
    std::shared_ptr<GameController> games;
};

// With an empty catalog the caller still gets one answer, holding 0 items, and one purchase
// request goes out for the bundle.
TEST_F(GameControllerTest, FirstOwnedItemsLoadClaimsTheStartingBundleEvenWhenNothingIsOwned) {
    std::vector<size_t> loads;
    games->LoadItems([&](const GameController::ItemsByType& items) { loads.push_back(Count(items)); }, nullptr);
    EXPECT_EQ(loads, std::vector<size_t>{0});
    EXPECT_EQ(fake->bought, std::vector<std::string>{BackendInfos::INITIAL_BUNDLE});
}

TEST_F(GameControllerTest, OwnedItemsAnswerFromTheCacheAndAgainOnlyWhenTheCountChanged) {
    fake->catalog = {Item("a"), Item("b"), Item("c")};
    fake->owned = {"a"};
    std::vector<size_t> loads;
    auto loaded = [&](const GameController::ItemsByType& items) { loads.push_back(Count(items)); };
    games->LoadItems(loaded, nullptr);
    games->LoadItems(loaded, nullptr);
    // The first load comes from the network and the second from the cache. The refresh behind the
    // second finds the same count and does not answer again.
    EXPECT_EQ(loads, (std::vector<size_t>{1, 1}));
    EXPECT_TRUE(log.Contains("[VOQ] Items already updated"));
    fake->owned = {"b"};  // swapped: same count, counts as unchanged
    games->LoadItems(loaded, nullptr);
    EXPECT_EQ(loads.size(), 3u);
    fake->owned = {"a", "b"};
    games->LoadItems(loaded, nullptr);
    // The fourth load adds two answers: the cached 1, then 2 once the refresh has seen both owned
    // items.
    EXPECT_EQ(loads, (std::vector<size_t>{1, 1, 1, 1, 2}));
    EXPECT_TRUE(log.Contains("[VOQ] Items updated"));
    EXPECT_EQ(fake->bought.size(), 1u);  // the bundle only when the cache was empty
}

TEST_F(GameControllerTest, AWholeCatalogCallerIsAnsweredFromAFilledCache) {
    fake->catalog = {Item("a"), Item("b")};
    int first = 0, second = 0;
    games->LoadAllItems([&](const GameController::ItemsByType&) { ++first; }, nullptr);
    games->LoadAllItems([&](const GameController::ItemsByType&) { ++second; }, nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // the catalog did not change, yet the caller got its answer
    EXPECT_EQ(games->CachedItemIds(StoreTypes::Hats), (std::vector<std::string>{"a", "b"}));
}

// Tag names match in any letter case and just the first tag counts, so GLASSES before Hats gives
// Glasses. A number can name a type, as "3" gives Hats, while an unknown name or number such as
// "Bundle" or "42" falls to Shirts.
TEST_F(GameControllerTest, ItemsAreFiledByTheirFirstTag) {
    struct Case {
        std::vector<std::string> tags;
        // No value means the item must not be filed under any type.
        std::optional<StoreTypes> filed;
    } cases[] = {
        {{"hats"}, StoreTypes::Hats},       {{"GLASSES", "Hats"}, StoreTypes::Glasses},
        {{"Skin"}, StoreTypes::Skin},        {{"3"}, StoreTypes::Hats},
        {{"Bundle"}, StoreTypes::Shirts},    {{"42"}, StoreTypes::Shirts},
        {{}, std::nullopt},
    };
    std::vector<std::string> fetched;
    games->SetImagePrefetch([&](const std::string& url) { fetched.push_back(url); });
    for (const auto& c : cases) {
        GameController::ItemsByType target;
        games->CategorizeItems({Item("x", c.tags)}, target);
        if (!c.filed) {
            EXPECT_TRUE(target.empty());
            continue;
        }
        ASSERT_EQ(target.size(), 1u);
        EXPECT_EQ(target.begin()->first, *c.filed);
    }
    // Item gives one image per item, so the number of URLs equals the number of cases.
    EXPECT_EQ(fetched.size(), std::size(cases));  // every item's images, tagged or not
}

TEST_F(GameControllerTest, CacheComparisons) {
    std::vector<OwnedCatalogItem> a = {{Item("a"), true}, {Item("b"), false}};
    auto flag = a;
    flag[1].second = true;
    auto order = std::vector<OwnedCatalogItem>{a[1], a[0]};
    EXPECT_TRUE(Tools::EqualsCatalog(a, a));
    EXPECT_FALSE(Tools::EqualsCatalog(a, flag));
    EXPECT_FALSE(Tools::EqualsCatalog(a, order));
    EXPECT_FALSE(Tools::EqualsCatalog(a, {a[0]}));
    GameController::ItemsByType items = {{StoreTypes::Hats, {Item("a")}}, {StoreTypes::Hairs, {Item("b")}}};
    // Ids are not compared here: x and y match a and b because both sides hold two items, one Hats
    // plus one Hairs. One item against two fails.
    EXPECT_TRUE(Tools::EqualsItems({Item("x"), Item("y")}, items));
    EXPECT_FALSE(Tools::EqualsItems({Item("x")}, items));
}

TEST_F(GameControllerTest, ACachedStoreAnswersTwiceWhenTheRefreshDiffers) {
    fake->catalog = {Item("a"), Item("b")};
    // Fills the cache first, so the next LoadStore has something to answer from and its unchanged
    // refresh stays silent.
    games->Preload();
    std::vector<std::vector<bool>> answers;
    auto loaded = [&](const std::vector<OwnedCatalogItem>& list) {
        std::vector<bool> flags;
        for (const auto& e : list) flags.push_back(e.second);
        answers.push_back(flags);
    };
    games->LoadStore({}, StoreTypes::Hats, loaded, nullptr);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(log.Contains("[VOQ] Store already updated"));
    fake->owned = {"b"};  // only a flag differs
    games->LoadStore({}, StoreTypes::Hats, loaded, nullptr);
    // The last two entries belong to the second LoadStore: the cached flags, then the refreshed
    // ones with b owned.
    EXPECT_EQ(answers, (std::vector<std::vector<bool>>{{false, false}, {false, false}, {false, true}}));
}

TEST_F(GameControllerTest, GrantsMirrorTheCoinsLocallyOnSuccessOnly) {
    int granted = 0;
    games->GrantMoney(BackendInfos::MONEY_ID, 120, [&](const AddResult&) { ++granted; }, nullptr, {"MatchEnd", "m1"});
    // The fake changes no balance of its own, so these 120 coins come from the local mirror.
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, 120);
    fake->fail = true;
    int errors = 0;
    games->GrantMoney(BackendInfos::MONEY_ID, 40, nullptr, [&](const BackendError&) { ++errors; }, {"MatchEnd", "m2"});
    // The refused 40 must not be added, so the sum stays at 120 and not 160.
    EXPECT_EQ(PlayerBehaviour::GetPlayerData().PlayerMoney, 120);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(errors, 1);
}

}  // namespace
