/*
 * Tests how a stored PlayerAvatar becomes clothes on a rig: AvatarInit looks up the ids in the
 * catalog, puts the default item in place of an id it cannot find and passes the result to
 * AvatarEquip. The catalog comes from a fake network controller installed as the shared instance
 * before any AvatarInit is made. The tests read the worn items from AvatarEquip and the reasons
 * from the log, also for bad silhouettes and for a catalog that fails to load.
 */
#include <gtest/gtest.h>

#include "backend/GameController.h"
#include "backend/NetworkController.h"
#include "backend/avatar/AvatarInit.h"
#include "tests/avatar/AvatarTestSupport.h"
#include "tests/backend/FakeNetworkController.h"
#include "tests/support/EngineFixture.h"

using namespace avatartest;
using namespace Norv::Backend;

namespace {

// A catalog of the seven default items and a few others, each with one front picture.
class AvatarInitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto f = std::make_unique<testsupport::FakeNetworkController>();
        // Kept before the move, because the NetworkController then owns the fake. The pointer is
        // good for as long as that controller lives.
        fake = f.get();
        NetworkController::SetInstance(std::make_shared<NetworkController>(std::move(f)));
        // The id is also used in the picture address, so chapeu_bone gets "pic/chapeu_bone".
        auto add = [&](const std::string& id, const char* tag) { fake->catalog.push_back(MakeItem(id, {{"ItemDefault", "pic/" + id}}, tag)); };
        add(PlayerAvatar::DEFAULT_HAIR, "Hairs");
        add(PlayerAvatar::DEFAULT_SKIN_COLOR, "Skin");
        add(PlayerAvatar::DEFAULT_SHIRT, "Shirts");
        add(PlayerAvatar::DEFAULT_NECKLACE, "Necklaces");
        add(PlayerAvatar::DEFAULT_GLASSES, "Glasses");
        add(PlayerAvatar::DEFAULT_HAT, "Hats");
        add("chapeu_bone", "Hats");
        add("cabelo_loiro", "Hairs");
        images = std::make_shared<HeldImages>();
    }
    AvatarInit* MakeInit(Rig& r) {
        auto* init = r.go->AddComponent<AvatarInit>();
        init->isActive = false;
        init->avatarEquip = engine::Ref<AvatarEquip>(r.equip);
        return init;
    }
    // A key that was never filled and one that holds no item both read as "(none)".
    std::string Worn(const Rig& r, StoreTypes key) {
        auto it = r.equip->Equippables().find(key);
        return it == r.equip->Equippables().end() || !it->second ? std::string("(none)") : it->second->Id;
    }
    testsupport::FakeNetworkController* fake = nullptr;
    std::shared_ptr<HeldImages> images;
};

TEST_F(AvatarInitTest, UnknownOrMalformedIdsWearTheDefaultWithALine) {
    const std::string guid = "00000000-0000-4000-8000-000000000000";
    struct Case {
        const char* what;
        std::string id;
        // The log shows the id as given, with two exceptions: a very long one is cut and followed
        // by its size in bytes, and a line break becomes "?", which keeps the message on one line.
        const char* line;
    } cases[] = {
        {"unknown id", guid, "[Avatar] hat '00000000-0000-4000-8000-000000000000' is not in the catalog; wearing the default item"},
        {"empty", "", "[Avatar] hat '' is not in the catalog"},
        {"10 KB", std::string(10240, 'a'), "... (10240 bytes)' is not in the catalog"},
        {"a path", "../x", "[Avatar] hat '../x' is not in the catalog"},
        {"markup", "<b>x</b>", "[Avatar] hat '<b>x</b>' is not in the catalog"},
        {"a line break", "a\nb", "[Avatar] hat 'a?b' is not in the catalog"},
    };
    Rig r = Rig::Make(images);
    auto* init = MakeInit(r);
    for (const auto& c : cases) {
        PlayerAvatar a;
        // A known hat goes on first. If the bad id were merely ignored, this hat would still be
        // there, so finding the default proves that it was replaced.
        a.hat = "chapeu_bone";
        init->Equip(a, "Bot");
        ASSERT_EQ(Worn(r, StoreTypes::Hats), "chapeu_bone") << c.what;
        log.Clear();
        a.hat = c.id;
        init->Equip(a, "Bot");
        EXPECT_TRUE(log.Contains(c.line)) << c.what;
        // The last opponent's hat does not stay on the reused rig.
        EXPECT_EQ(Worn(r, StoreTypes::Hats), PlayerAvatar::DEFAULT_HAT) << c.what;
        // The back key holds the same item as the front, even though the catalog has no back
        // picture for it.
        EXPECT_EQ(Worn(r, StoreTypes::HatsBack), PlayerAvatar::DEFAULT_HAT) << c.what;
        EXPECT_EQ(Worn(r, StoreTypes::Hairs), PlayerAvatar::DEFAULT_HAIR) << c.what;
    }
}

TEST_F(AvatarInitTest, ABadSilhouetteKeepsTheBodyAndTheItemsAreStillDressed) {
    Rig r = Rig::Make(images);
    auto* init = MakeInit(r);
    PlayerAvatar a;
    // The female body is set first, so that keeping it can be told from a reset to male.
    a.silhouette = "1";
    init->Equip(a, "Maria");
    for (const char* bad : {"2", "x"}) {
        log.Clear();
        a.silhouette = bad;
        a.hair = "cabelo_loiro";
        init->Equip(a, "Maria");
        EXPECT_TRUE(log.Contains("names no gender")) << bad;
        EXPECT_EQ(r.equip->Genre(), GenreTypes::Avatar_Feminino) << bad;
        EXPECT_EQ(Worn(r, StoreTypes::Hairs), "cabelo_loiro") << bad;
    }
}

TEST_F(AvatarInitTest, ASecondAvatarAndARedressAreDressedFromTheFilledCache) {
    Rig first = Rig::Make(images, "First");
    Rig second = Rig::Make(images, "Second");
    auto* a = MakeInit(first);
    auto* b = MakeInit(second);
    PlayerAvatar hatted;
    hatted.hat = "chapeu_bone";
    a->Equip(PlayerAvatar{}, "Ana");
    b->Equip(hatted, "Bia");
    // Checked straight after Equip without a step in between: the answer must already be there.
    EXPECT_TRUE(a->CatalogAnswered());
    EXPECT_TRUE(b->CatalogAnswered());
    EXPECT_EQ(Worn(second, StoreTypes::Hats), "chapeu_bone");
    // Dressing the same avatar again must replace its default hat, not keep the first result.
    a->Equip(hatted, "Ana");
    EXPECT_TRUE(a->CatalogAnswered());
    EXPECT_EQ(Worn(first, StoreTypes::Hats), "chapeu_bone");
    EXPECT_EQ(a->Nickname(), "Ana");
    // Each dressing asked for the pictures of every recorded key.
    EXPECT_FALSE(images->asked.empty());
}

TEST_F(AvatarInitTest, WithoutACatalogTheRigKeepsItsLook) {
    // Set before Equip, so the request for the catalog fails. The silhouette needs no catalog and
    // is applied all the same.
    fake->fail = true;
    Rig r = Rig::Make(images);
    auto* init = MakeInit(r);
    PlayerAvatar a;
    a.silhouette = "1";
    init->Equip(a, "Ana");
    EXPECT_FALSE(init->CatalogAnswered());
    EXPECT_TRUE(log.Contains("[Avatar] no catalog"));
    EXPECT_EQ(r.equip->Genre(), GenreTypes::Avatar_Feminino);  // the body follows at once
    // Without a catalog not even the default hat is recorded, unlike the case of an unknown id.
    EXPECT_EQ(r.equip->Equippables().count(StoreTypes::Hats), 0u);
    EXPECT_TRUE(images->asked.empty());
}

TEST_F(AvatarInitTest, NicknamesAreKeptAndShownOrHidden) {
    Rig r = Rig::Make(images);
    auto* init = MakeInit(r);
    init->Equip(PlayerAvatar{}, "<b>Ana</b>");
    // The name is kept exactly as given, markup included.
    EXPECT_EQ(init->Nickname(), "<b>Ana</b>");
    init->SetNicknameStatus(false);
    EXPECT_FALSE(init->NicknameShown());
    // An empty name replaces the old one, so a reused avatar does not go on showing the last
    // player's name.
    init->Equip(PlayerAvatar{}, "");
    EXPECT_EQ(init->Nickname(), "");
}

}  // namespace
