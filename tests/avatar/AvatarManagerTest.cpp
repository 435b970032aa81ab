/*
 * Runs the avatar manager against an embedded backend and checks what ends up on the primary and
 * secondary avatars. The fixture starts the backend first, then obtains the manager, and the tests
 * step the engine until the avatar's pictures have settled before comparing records, nicknames or
 * counters. Covered are two asks that overtake each other, a redraw of a dressed avatar, the
 * nickname switches, and scene loads that must leave the manager in place.
 */
#include <gtest/gtest.h>

#include "backend/avatar/AvatarManager.h"
#include "tests/avatar/EmbeddedAvatarBackend.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace avatartest;

namespace {

class AvatarManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string why;
        // The running test's name becomes part of the backend's folder and guest id, so tests do
        // not share a database or picture cache.
        ASSERT_TRUE(backend.Start(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                  [&](const std::function<bool()>& done) { return StepUntil(done, 600); }, &why))
            << why;
        manager = AvatarManager::Ensure();
    }
    // A count of zero pending is not enough: an avatar that has not asked for a picture yet also
    // has none pending, so at least one must have been applied.
    bool Settled(AvatarEquip* e) { return e && e->PendingPictures() == 0 && e->AppliedPictures() > 0; }
    EmbeddedAvatarBackend backend;
    AvatarManager* manager = nullptr;
};

TEST_F(AvatarManagerTest, OnlyTheLatestRecordAskedForDressesAnAvatar) {
    // Two opponents in a row before the catalog answered: the second one's look stays.
    manager->SecondaryAvatar("Primeiro", StoredFemale());
    manager->SecondaryAvatar("Segundo", DrawnMale());
    ASSERT_TRUE(StepUntil([&] { return manager->SecondaryInit()->CatalogAnswered() && Settled(manager->SecondaryAvatar()); }, 600));
    EXPECT_EQ(manager->SecondaryAvatar()->GetEquips(), DrawnMale());
    EXPECT_EQ(manager->SecondaryPlayer().nickname, "Segundo");
    // Both asks were answered; the first answer, for a record no longer wanted, dressed nothing.
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(manager->SecondaryInit()->Dressings(), 1);
    // Nothing given: nothing changes.
    manager->SecondaryAvatar("Terceiro");
    EXPECT_EQ(manager->SecondaryPlayer().nickname, "Segundo");
}

TEST_F(AvatarManagerTest, ThePrimaryAvatarDressesFromTheStoredRecordAndRedraws) {
    manager->InitPrimaryAvatar("Ana");
    ASSERT_TRUE(StepUntil([&] { return Settled(manager->PrimaryAvatar()); }, 600));
    EXPECT_EQ(manager->PrimaryAvatar()->GetEquips(), PlayerAvatar{});
    // Baseline for the redraw. Pending pictures may already be zero right after the update, so the
    // higher applied count is what proves that pictures were put on again.
    const int applied = manager->PrimaryAvatar()->AppliedPictures();
    manager->UpdatePrimaryAvatar();
    ASSERT_TRUE(StepUntil([&] { return manager->PrimaryAvatar()->PendingPictures() == 0; }, 600));
    EXPECT_GT(manager->PrimaryAvatar()->AppliedPictures(), applied);
    // The pictures came once over the door, then from the disk cache.
    EXPECT_FALSE(std::filesystem::is_empty(backend.dir / "images"));
    manager->HideNames();
    EXPECT_FALSE(manager->PrimaryInit()->NicknameShown());
    EXPECT_FALSE(manager->SecondaryInit()->NicknameShown());
    manager->ShowNames();
    manager->PrimaryAvatarName("Bia");
    EXPECT_TRUE(manager->PrimaryInit()->NicknameShown());
    EXPECT_EQ(manager->PrimaryPlayer().nickname, "Bia");
}

TEST_F(AvatarManagerTest, TheManagerAndItsRigsOutliveSceneLoads) {
    manager->SecondaryAvatar("Robô", DrawnMale());
    auto render = manager->GetSecondaryAvatar();
    Register("Outra", [](engine::Scene&) { engine::GameObject::Create("Coisa"); });
    LoadNow("Outra");
    LoadNow("Outra");
    EXPECT_EQ(AvatarManager::Instance(), manager);
    EXPECT_EQ(manager->GetSecondaryAvatar(), render);
    EXPECT_TRUE(manager->GetSecondaryAnimation());
    EXPECT_EQ(AvatarManager::Ensure(), manager);  // still one
}

}  // namespace
