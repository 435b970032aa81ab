/*
 * Runs the game's backend client against the real service, once through the in-process door and
 * once through a server. Connect() builds the client, controller and facade and logs a guest in,
 * which the tests need before they call the facade. Results arrive through callbacks, so each test
 * pumps until its callback has run and then checks the catalog's paging, the claim of the starting
 * bundle, or the catalog's pictures.
 */
#include <gtest/gtest.h>

#include "backend/BackendController.h"
#include "backend/BackendInfos.h"
#include "backend/NetworkController.h"
#include "platform/images/ImageDownloader.h"

#include <filesystem>
#include "tests/backend/BackendDoorFixture.h"

using testsupport::BackendDoor;
using testsupport::BackendDoorTest;
using namespace Norv::Backend;

namespace {

// The game's own client against the real service, through either door.
class GameClientDoorTest : public BackendDoorTest {
protected:
    void Connect() {
        client = std::make_shared<platform::BackendClient>(http, baseUrl);
        auto impl = std::make_unique<BackendController>(client, http);
        // The facade takes ownership of the controller. The raw pointer is kept beforehand because
        // the page cap is set on the controller itself, and it stays usable as long as the facade
        // holds it.
        controller = impl.get();
        facade = std::make_shared<NetworkController>(std::move(impl));
        bool done = false;
        client->LoginWithCustomId("door-guest", true, [&](const platform::BackendCallResult& r) {
            EXPECT_TRUE(r.ok) << r.errorReport;
            done = true;
        });
        ASSERT_TRUE(PumpUntil([&] { return done; }));
    }
    std::shared_ptr<platform::BackendClient> client;
    BackendController* controller = nullptr;
    std::shared_ptr<NetworkController> facade;
};

TEST_P(GameClientDoorTest, TheCatalogIsReadPageByPageUpToTheCap) {
    auto options = DefaultOptions();
    // With one item per page the page cap equals the number of items read: a cap of 10 gives 10
    // items, while 100 lets the whole catalog through. This relies on the seed holding between 10
    // and 100 items.
    options.pageSize = 1;
    Start(options);
    Connect();
    const size_t total = service->Options().seed.catalog.size();
    struct Case {
        int cap;
        size_t items;
    } cases[] = {{10, 10}, {100, total}};
    for (const auto& c : cases) {
        controller->SetPageCap(c.cap);
        // Stays empty until the callback runs, which keeps "no answer yet" apart from an answer
        // with zero items.
        std::optional<size_t> got;
        facade->GetAllItems([&](const std::vector<CatalogItemRecord>& items) { got = items.size(); }, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return got.has_value(); })) << c.cap;
        EXPECT_EQ(*got, c.items) << c.cap;
    }
}

TEST_P(GameClientDoorTest, TheStartingBundleIsClaimedOnce) {
    Connect();
    std::vector<std::string> outcomes;
    CatalogItemRecord bundle;
    bundle.Id = BackendInfos::INITIAL_BUNDLE;
    // One price option, costing zero of the money item.
    bundle.PriceOptions.push_back({{{BackendInfos::MONEY_ID, 0}}});
    // Returns a success and an error callback that both append to the same list, so its size tells
    // when a purchase was answered either way. The label is captured by value because the
    // parameter is gone once this lambda returns, long before the answer comes.
    auto record = [&](const char* ok) {
        return std::make_pair([&, ok](const PurchaseResult&) { outcomes.push_back(ok); },
                              [&](const BackendError& e) { outcomes.push_back(std::to_string(e.ErrorCode)); });
    };
    auto [ok1, err1] = record("bundle");
    facade->BuyStoreItem(bundle, ok1, err1);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 1; }));
    auto [ok2, err2] = record("bundle again");
    facade->BuyStoreItem(bundle, ok2, err2);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 2; }));
    std::vector<CatalogItemRecord> owned;
    bool done = false;
    facade->GetBoughtItems([&](const std::vector<CatalogItemRecord>& items) {
        owned = items;
        done = true;
    }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"bundle", std::to_string(platform::BACKEND_ALREADY_OWNED)}));
    // The bundle itself is owned along with its contents, and the refused second claim must not
    // have added anything.
    EXPECT_EQ(owned.size(), 1 + service->Options().seed.FindItem(BackendInfos::INITIAL_BUNDLE)->bundle.size());
}

// Also covers the test defined further down, since tests of a suite are instantiated wherever they
// stand relative to this line.
INSTANTIATE_TEST_SUITE_P(Doors, GameClientDoorTest, ::testing::Values(BackendDoor::InProcess, BackendDoor::Server),
                         testsupport::DoorName);

}  // namespace

namespace {

TEST_P(GameClientDoorTest, CatalogPicturesComeFromTheSameDoor) {
    Connect();
    std::vector<CatalogItemRecord> items;
    bool done = false;
    facade->GetAllItems([&](const std::vector<CatalogItemRecord>& all) {
        items = all;
        done = true;
    }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    ASSERT_FALSE(items.empty());
    // Three thumbnails, then the pictures that dress the avatar.
    ASSERT_GE(items[0].Images.size(), 4u);
    EXPECT_EQ(items[0].Images[0].Tag, "ThumbnailDefault");
    EXPECT_EQ(items[0].Images[3].Tag.rfind("Item", 0), 0u) << items[0].Images[3].Tag;
    const std::string& url = items[0].Images[0].Url;
    EXPECT_EQ(url.rfind(baseUrl + "/images/", 0), 0u) << url;

    // The door's number is part of the folder name, so the second door cannot be served from
    // pictures the first one cached.
    auto dir = std::filesystem::temp_directory_path() / ("door-pictures-" + std::to_string(static_cast<int>(GetParam())));
    std::filesystem::remove_all(dir);
    platform::ImageDownloader images(http, {dir});
    // The refused addresses try an unlisted picture name, a dot inside the name, percent-encoded
    // parent folders and an unknown item.
    struct Case {
        std::string url;
        bool ok;
    } cases[] = {
        {url, true},
        {baseUrl + "/images/chapeu_palha/ThumbnailFemale.png", true},
        {baseUrl + "/images/chapeu_palha/Other.png", false},
        {baseUrl + "/images/chapeu_palha/ItemDefault.png", true},
        {baseUrl + "/images/chapeu_palha/Item.Default.png", false},
        {baseUrl + "/images/..%2F..%2Fsettings/ThumbnailMale.png", false},
        {baseUrl + "/images/nao_existe/ThumbnailMale.png", false},
    };
    for (const auto& c : cases) {
        std::optional<platform::ImageResult> got;
        images.Fetch(c.url, [&](const platform::ImageResult& r) { got = r; });
        ASSERT_TRUE(PumpUntil([&] { return got.has_value(); })) << c.url;
        EXPECT_EQ(got->ok, c.ok) << c.url << " " << got->error;
        // Width is checked for thumbnails alone; the ItemDefault picture only has to load.
        if (c.ok && c.url.find("Thumbnail") != std::string::npos) {
            EXPECT_EQ(got->width, 96) << c.url;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
